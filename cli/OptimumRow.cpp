#include "OptimumRow.h"

#include "AnalysisDesign.h"
#include "Errors.h"
#include "GridOptimiser.h"

#include <algorithm>

namespace calc {

namespace {

// The batch's word for a candidate's rods, as its column barras takes it.
std::string_view rodWord(const core::RodChoice& rods)
{
    if (!rods.placement)
        return core::kRodPatterns[0].name;
    const core::RodPattern pattern = core::RodPatternOf(*rods.placement);
    for (const core::RodPatternInfo& info : core::kRodPatterns) {
        if (info.pattern == pattern)
            return info.name;
    }
    return {};
}

}  // namespace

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
    if (safety.result->conductorSufficient && !*safety.result->conductorSufficient) {
        row.error = "optimizar: el conductor no soporta la corriente; ninguna malla de él cumple";
        return row;
    }
    core::OptimiserInputs in;
    core::ShapeValues& outline = in.space.outline;
    outline.kind = core::ShapeKind::Rectangle;
    outline.width = outcome.state.Ancho;
    outline.length = outcome.state.Largo;
    outline.size = {outcome.state.Profundidad, safety.inputs->conductorDiameter};
    // From two conductors a way to twice the row's (four at least, forty at
    // most), and never closer than a metre apart.
    const int twice = std::clamp(std::max(outcome.state.NConductorAncho, outcome.state.NConductorLargo) * 2, 4, 40);
    const double shorter = std::min(outcome.state.Ancho, outcome.state.Largo);
    const int metreApart = shorter >= 39 ? 40 : std::max(2, static_cast<int>(shorter) + 1);
    in.space.fewest = 2;
    in.space.most = std::min(twice, metreApart);
    in.space.ratios = {1, 1.25, 1.5, 2};
    in.space.rods = core::RodChoicesOf(options.rodLengths);
    in.space.rodDiameter = safety.inputs->rods.diameter;
    in.goal.tolerableTouch = safety.result->eTouch;
    in.goal.tolerableStep = safety.result->eStep;
    in.goal.margin = options.margin;
    in.costs = costs;
    in.bagsPerMetre = outcome.values.FactorBolsas;
    if (options.largestResistance)
        in.product = core::ProductLimit{outcome.state.RhoEq, outcome.state.Largo * outcome.state.Ancho,
                                        *options.largestResistance};
    in.settings = options.settings;
    core::OptimiserResult result;
    try {
        const core::AnalysisInputs analysed =
            core::AnalysisInputsOf(outcome.state, outcome.layout, *safety.inputs, *safety.result);
        in.earth = analysed.earth;
        in.gridCurrent = analysed.gridCurrent;
        result = core::OptimiseGrid(in);
    } catch (const core::Exception& error) {
        row.error = "optimizar: " + core::ErrorBoxText(error.Message());
        return row;
    }
    const auto number = [&format](double v) { return core::ResultText(v, format); };
    const core::AnalysedCandidate* best = result.Best();
    if (!best) {
        if (!result.closest) {
            row.error = "Ningún candidato cumple: ninguno se pudo analizar.";
            return row;
        }
        const core::AnalysedCandidate& c = *result.closest;
        row.error = "Ningún candidato cumple: el mejor llega a " + core::DigitsText(c.touchMax, 0, format) +
                    " V de contacto y " + core::DigitsText(c.stepMax, 0, format) + " V de paso con " +
                    std::to_string(c.design.nAcross) + " × " + std::to_string(c.design.nAlong) + " conductores";
        if (c.design.rods.placement)
            row.error += " y barras de " + core::DigitsText(c.design.rods.length, 2, format) + " m (" +
                         std::string(rodWord(c.design.rods)) + ")";
        row.error += ".";
        return row;
    }
    const core::CandidateDesign& d = best->design;
    const bool perimeter = d.rods.placement == core::RodPlacement::Outline;
    row.fields = {std::to_string(d.nAcross),
                  std::to_string(d.nAlong),
                  core::DigitsText(d.ratio, 2, format),
                  std::string(rodWord(d.rods)),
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
