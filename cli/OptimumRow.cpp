/*
 * Searches, for one calculated row, the cheapest grid whose analysis passes, and turns it into the
 * row's output texts. It builds on the safety check: without both its inputs and its result the
 * row comes back blank with no error. Otherwise the outcome is either filled fields with a best
 * design or an error text.
 */
#include "OptimumRow.h"

#include "DesignOptimiser.h"
#include "Errors.h"

namespace calc {

OptimumRow OptimiseRow(const RowOutcome& outcome, const SafetyRow& safety, const OptimiseOptions& options,
                       const core::UnitCosts& costs, const core::NumberFormat& format,
                       const std::optional<core::LayoutSource>& source)
{
    OptimumRow row;
    if (!safety.inputs || !safety.result)
        return row;
    const std::optional<core::ShapeValues> outline =
        core::DesignOutline(outcome.state, outcome.layout, source, safety.inputs->conductorDiameter);
    // Without an outline there is no shape to vary the grid within, so the row gets a message
    // instead of a search.
    if (!outline) {
        row.error = "optimizar: solo un rectángulo de largo y ancho, o un trazado hecho de una forma (no importado "
                    "ni editado a mano)";
        return row;
    }
    core::OptimiserResult result;
    try {
        core::DesignSearch search;
        search.margin = options.margin;
        search.rodLengths = options.rodLengths;
        search.largestResistanceWithProduct = options.largestResistance;
        search.settings = options.settings;
        const core::OptimiserInputs inputs = core::DesignOptimiserInputs(
            outcome.state, outcome.values, *outline, outcome.layout, *safety.inputs, *safety.result, search, costs);
        // Kept before the search starts, so the space stays in the row even when the search throws
        // or nothing passes.
        row.space = inputs.space;
        result = core::OptimiseGrid(inputs);
    } catch (const core::Exception& error) {
        row.error = "optimizar: " + core::ErrorBoxText(error.Message());
        return row;
    }
    const auto number = [&format](double v) { return core::ResultText(v, format); };
    const core::AnalysedCandidate* best = result.Best();
    if (!best) {
        row.error = core::NoPassingText(result, format);
        return row;
    }
    const core::CandidateDesign& d = best->design;
    row.best = d;
    // The "every" column has a meaning only for rods along the outline; for other placements it
    // stays blank.
    const bool perimeter = d.rods.placement == core::RodPlacement::Outline;
    // The order must match kOptimumOutputColumns. The rod length is blank without a placement, and
    // a dose of 0 shows the row's own Dosis.
    row.fields = {std::to_string(d.nAcross),
                  std::to_string(d.nAlong),
                  core::DigitsText(d.ratio, 2, format),
                  std::string(core::RodWord(d.rods)),
                  perimeter ? std::to_string(d.rods.every) : std::string(),
                  d.rods.placement ? number(d.rods.length) : std::string(),
                  std::to_string(d.dose != 0 ? d.dose : outcome.values.Dosis),
                  number(d.cost),
                  core::SignificantText(best->rg, 3, format),
                  number(best->touchMax),
                  number(best->stepMax)};
    return row;
}

}  // namespace calc
