/*
 * Turns a checked design into the numerical analysis's inputs and sets the analysis's results
 * against the tolerable voltages. On the way in, the design's own layout is used if it has one,
 * otherwise a rectangle is built from its fields, and the soil layers and grid current are added.
 * On the way out, one comparison decides the verdict, and the text function asks it first so that
 * wording and verdict agree.
 */
#include "AnalysisDesign.h"

#include "Errors.h"

#include <cmath>

namespace core {

GridLayout RectangleAnalysisLayout(const GridGeometry& grid, double conductorDiameter,
                                   const std::vector<RodPosition>& rods, const RodLayout& rodSizes)
{
    if (grid.nConductorAncho < 2 || grid.nConductorLargo < 2)
        throw Exception("The grid needs at least two conductors each way.");
    std::vector<LayoutPoint> at;
    at.reserve(rods.size());
    // Only the positions are taken from the rods; they all share the length and diameter in
    // rodSizes.
    for (const RodPosition& r : rods)
        at.push_back({r.x, r.y});
    return RectangleLayout({grid.largo, grid.ancho, grid.profundidad, grid.nConductorAncho, grid.nConductorLargo,
                            conductorDiameter},
                           at, rodSizes.length, rodSizes.diameter);
}

AnalysisInputs AnalysisInputsOf(const DesignState& design, const std::optional<GridLayout>& layout,
                                const SafetyInputs& inputs, const SafetyResult& result)
{
    AnalysisInputs a;
    // A layout of its own replaces the rectangle whole, so the study's rods, conductor diameter
    // and rod sizes are then not used here.
    a.layout = layout ? *layout
                      : RectangleAnalysisLayout(GridGeometryOf(design), inputs.conductorDiameter, result.rods, inputs.rods);
    a.gridCurrent = result.gridCurrent;
    const int layers = design.NEstratos;
    // Layers count from 1, so index 0 of Rho and H is not read. The last layer has no lower
    // boundary, and a single layer gives no interfaces.
    for (int i = 1; i <= layers; ++i) {
        a.earth.rho.push_back(design.Rho[static_cast<std::size_t>(i)]);
        if (i < layers) {
            const double depth = design.H[static_cast<std::size_t>(i)];
            // Each H is taken as the depth where layer i ends, so depths must grow strictly: 2
            // then 5 passes, 5 then 2 or 2 then 2 throws. Writing the test as a negated "greater
            // than" also refuses NaN.
            if (!(depth > (a.earth.interfaces.empty() ? 0.0 : a.earth.interfaces.back())) || !std::isfinite(depth))
                throw Exception("The soil's layer thicknesses must be positive.");
            a.earth.interfaces.push_back(depth);
        }
    }
    return a;
}

NumericalVerdict JudgeAnalysis(const AnalysisResult& analysis, const SafetyResult& safety)
{
    // A voltage exactly at its limit complies, and a NaN voltage does not, since its comparison is
    // false.
    return analysis.touchMax <= safety.eTouch && analysis.stepMax <= safety.eStep ? NumericalVerdict::Cumple
                                                                                  : NumericalVerdict::NoCumple;
}

std::string NumericalVerdictText(const AnalysisResult& analysis, const SafetyResult& safety,
                                 const NumberFormat& format)
{
    const auto volts = [&format](double v) { return DigitsText(v, 2, format) + " V"; };
    const auto percent = [&format](double v) { return DigitsText(v, 1, format) + " %"; };
    // Share of the limit left over: 80 V against 100 V gives 20. Over the limit it turns negative,
    // 125 V giving -25, which is why the failing texts negate it.
    const auto margin = [](double value, double limit) { return 100 * (limit - value) / limit; };
    if (JudgeAnalysis(analysis, safety) == NumericalVerdict::Cumple)
        return "Cumple: contacto máximo " + volts(analysis.touchMax) + " de " + volts(safety.eTouch) +
               " tolerables (margen " + percent(margin(analysis.touchMax, safety.eTouch)) + "), paso máximo " +
               volts(analysis.stepMax) + " de " + volts(safety.eStep) + " (margen " +
               percent(margin(analysis.stepMax, safety.eStep)) + ").";
    std::string why;
    if (analysis.touchMax > safety.eTouch)
        why = "el contacto máximo " + volts(analysis.touchMax) + " supera los " + volts(safety.eTouch) +
              " tolerables en " + percent(-margin(analysis.touchMax, safety.eTouch));
    // Both voltages can be over, so this appends to the touch text, joined by " y " only when
    // there is one.
    if (analysis.stepMax > safety.eStep)
        why += (why.empty() ? "" : " y ") + std::string("el paso máximo ") + volts(analysis.stepMax) +
               " supera los " + volts(safety.eStep) + " tolerables en " +
               percent(-margin(analysis.stepMax, safety.eStep));
    return "No cumple: " + why + ".";
}

}  // namespace core
