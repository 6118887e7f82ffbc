#pragma once
// zendrilo-calc --analisis: the numerical analysis of a row whose safety
// check ran (so its grid current is known), as the columns it adds.

#include "DesignRow.h"
#include "SafetyRow.h"

#include "GroundingAnalysis.h"
#include "NumberText.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::array<std::string_view, 11> kAnalysisOutputColumns{
    "rg_numerico", "gpr_numerico", "contacto_t1", "contacto_max", "contacto_max_x", "contacto_max_y",
    "paso_s1",     "paso_max",     "paso_max_x",  "paso_max_y",   "verificacion_numerica"};

// With a sheet of layouts: the largest transferred voltage of the separate
// metal groups, and the worst touch on their fences with its point.
inline constexpr std::array<std::string_view, 4> kSeparateMetalColumns{
    "tension_transferida_max", "contacto_cerco_max", "contacto_cerco_max_x", "contacto_cerco_max_y"};

struct AnalysisRow {
    // The columns' texts; all empty for a row without a safety check, and
    // only the last, saying why, when the analysis cannot take the design.
    std::array<std::string, kAnalysisOutputColumns.size()> fields;
    std::array<std::string, kSeparateMetalColumns.size()> separate;  // empty without separate metal
    // What the row's report shows of it, when it ran.
    core::AnalysisInputs inputs;
    core::AnalysisSettings settings;
    std::optional<core::AnalysisResult> result;
};

AnalysisRow AnalyzeRow(const RowOutcome& outcome, const SafetyRow& safety, const core::AnalysisSettings& settings,
                       const core::NumberFormat& format);

}  // namespace calc
