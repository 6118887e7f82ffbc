#pragma once
// zendrilo-calc --optimizar: for each row whose safety check ran, the
// cheapest grid within its rectangle (or the shape a design file's layout
// was made from) whose numerical analysis passes (at
// the file's unit costs), as the columns it adds; a row where none passes
// says why in its error.

#include "DesignRow.h"
#include "SafetyRow.h"

#include "GridOptimiser.h"
#include "GroundingAnalysis.h"
#include "NumberText.h"
#include "LayoutSource.h"
#include "UnitCosts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

inline constexpr std::array<std::string_view, 11> kOptimumOutputColumns{
    "optimo_conductores_ancho", "optimo_conductores_largo", "optimo_razon",       "optimo_barras",
    "optimo_barras_cada",       "optimo_barras_largo",      "optimo_dosis",       "optimo_costo",
    "optimo_rg_numerico",       "optimo_contacto_max",      "optimo_paso_max"};

struct OptimiseOptions {
    double margin = 0;                    // a share of the tolerable voltages kept free
    std::vector<double> rodLengths{3, 6, 9};  // m
    // The largest resistance with the product (Ω): the dose is searched too.
    std::optional<double> largestResistance;
    core::AnalysisSettings settings;
};

struct OptimumRow {
    std::array<std::string, kOptimumOutputColumns.size()> fields;
    std::string error;  // empty when a candidate passed
    // The cheapest that passed and the space it was found in, for the
    // row's design file.
    std::optional<core::CandidateDesign> best;
    core::OptimiserSpace space;
};

// A row with a layout is searched within the shape it was made from
// (`source`, a design file's).
OptimumRow OptimiseRow(const RowOutcome& outcome, const SafetyRow& safety, const OptimiseOptions& options,
                       const core::UnitCosts& costs, const core::NumberFormat& format,
                       const std::optional<core::LayoutSource>& source = std::nullopt);

}  // namespace calc
