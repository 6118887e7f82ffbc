#include "OptimumRow.h"

#include "DesignOptimiser.h"
#include "Errors.h"

namespace calc {

OptimumRow OptimiseRow(const RowOutcome& outcome, const SafetyRow& safety, const OptimiseOptions& options,
                       const core::UnitCosts& costs, const core::NumberFormat& format)
{
    OptimumRow row;
    if (!safety.inputs || !safety.result)
        return row;
    if (outcome.layout) {
        row.error = "optimizar: solo un rectángulo de largo y ancho, no un trazado";
        return row;
    }
    core::OptimiserResult result;
    try {
        const core::ShapeValues outline =
            *core::DesignOutline(outcome.state, std::nullopt, std::nullopt, safety.inputs->conductorDiameter);
        core::DesignSearch search;
        search.margin = options.margin;
        search.rodLengths = options.rodLengths;
        search.largestResistanceWithProduct = options.largestResistance;
        search.settings = options.settings;
        const core::OptimiserInputs inputs = core::DesignOptimiserInputs(
            outcome.state, outcome.values, outline, std::nullopt, *safety.inputs, *safety.result, search, costs);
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
    const bool perimeter = d.rods.placement == core::RodPlacement::Outline;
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
