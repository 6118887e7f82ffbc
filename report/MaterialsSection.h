#pragma once
// The report's section "Lista de materiales": the grid's conductor by size,
// its trench, welded joints by kind, rods by length and bags of the
// product; with the design's unit costs, each line's price and cost and the
// total, and which lines had no price.

#include "ReportComposer.h"
#include "ReportInput.h"

void MaterialsSection(ReportComposer& c, const ReportMaterials& materials, const core::NumberFormat& format);
