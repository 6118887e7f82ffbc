#pragma once
// The report's section "Análisis numérico": the settings, the figures
// beside the simplified ones, the verdict, the map of the touch voltage
// with its colour scale and the profile along the diagonal.

#include "ReportComposer.h"
#include "ReportInput.h"

void AnalysisSection(ReportComposer& c, const ReportAnalysis& analysis, const core::NumberFormat& format);
