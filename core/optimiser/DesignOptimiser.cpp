/*
 * Takes a calculated design to the metal it lays and its bill, prepares the inputs of a search for
 * other grids in its outline, and writes a chosen candidate back into the design. The search
 * itself runs elsewhere: DesignOutline gives the shape that DesignOptimiserInputs takes, and
 * ApplyCandidate needs the space the candidate was found in, since a candidate becomes a shape or
 * a layout only through it. A design with a layout is described by that layout, otherwise by its
 * rectangle's fields. The last functions word rods and a search without success.
 */
#include "DesignOptimiser.h"

#include "AnalysisDesign.h"
#include "DoseTable.h"
#include "Errors.h"
#include "GridGeometry.h"
#include "LayoutElements.h"
#include "LayoutFigures.h"

#include <algorithm>

namespace core {

GridLayout DesignMetal(const DesignState& state, const std::optional<GridLayout>& layout,
                       const SafetyInputs* inputs, const SafetyResult* result)
{
    if (layout)
        return *layout;
    const GridGeometry grid = GridGeometryOf(state);
    // Rod positions come from the result but their length and diameter from the inputs, so one
    // without the other counts as no study: no rods, and the default conductor's diameter.
    const bool study = inputs && result;
    std::vector<LayoutPoint> rods;
    if (study) {
        for (const RodPosition& r : result->rods)
            rods.push_back({r.x, r.y});
    }
    // The size table is in millimetres, the layout in metres.
    const double diameter = study ? inputs->conductorDiameter : kConductorSizes[kDefaultConductor].diameterMm / 1000;
    return RectangleLayout({grid.largo, grid.ancho, grid.profundidad, grid.nConductorAncho, grid.nConductorLargo,
                            diameter},
                           rods, study ? inputs->rods.length : 0, study ? inputs->rods.diameter : 0);
}

BillOfMaterials DesignBill(const DesignState& state, const CalculationValues& values,
                           const std::optional<GridLayout>& layout, const SafetyInputs* inputs,
                           const SafetyResult* result)
{
    return BillOf(DesignMetal(state, layout, inputs, result), values.Bolsas);
}

std::optional<ShapeValues> DesignOutline(const DesignState& state, const std::optional<GridLayout>& layout,
                                         const std::optional<LayoutSource>& source, double conductorDiameter)
{
    if (layout) {
        // An imported drawing has no shape, and a table edited by hand no longer matches the
        // values of the shape it came from; neither gives an outline to search in.
        if (!source || !source->shape || source->edited)
            return std::nullopt;
        return source->shape;
    }
    ShapeValues outline;
    outline.kind = ShapeKind::Rectangle;
    outline.width = state.Ancho;
    outline.length = state.Largo;
    outline.nAcross = state.NConductorAncho;
    outline.nAlong = state.NConductorLargo;
    outline.size = {state.Profundidad, conductorDiameter};
    return outline;
}

OptimiserInputs DesignOptimiserInputs(const DesignState& state, const CalculationValues& values,
                                      const ShapeValues& outline, const std::optional<GridLayout>& layout,
                                      const SafetyInputs& inputs, const SafetyResult& result,
                                      const DesignSearch& search, const UnitCosts& costs)
{
    // An empty verdict lets the search go on; only a definite no stops it, before any inputs are
    // built.
    if (result.conductorSufficient && !*result.conductorSufficient)
        throw Exception("el conductor no soporta la corriente; ninguna malla de él cumple");
    OptimiserInputs in;
    in.space.outline = outline;
    // The rods are searched too, through the space's own choices, so the design's must not stay in
    // the outline.
    in.space.outline.rods.reset();
    // The design's own counts across an L, T or U's whole width and length.
    int across = outline.nAcross, along = outline.nAlong;
    // These shapes are given by spacings, so their counts are derived: 42 m at 5 m truncates to 8
    // and gives 9 conductors.
    if (outline.kind != ShapeKind::Rectangle && outline.kind != ShapeKind::Tightened) {
        across = static_cast<int>(outline.width / outline.spacingAcross) + 1;
        along = static_cast<int>(outline.length / outline.spacingAlong) + 1;
    }
    // From two conductors a way to twice the design's (four at least, forty
    // at most), and never closer than a metre apart.
    const int twice = std::clamp(std::max(across, along) * 2, 4, 40);
    const double shorter = std::min(outline.width, outline.length);
    // A side of 12.5 m holds 13 conductors a metre apart. The floor of 2 keeps `most` from falling
    // below `fewest` on a side under a metre.
    const int metreApart = shorter >= 39 ? 40 : std::max(2, static_cast<int>(shorter) + 1);
    in.space.fewest = 2;
    // For a 5 × 7 rectangle of 40 by 60 m, twice the larger count is 14 and the metre rule allows
    // 40, so the search goes up to 14.
    in.space.most = std::min(twice, metreApart);
    in.space.ratios = {1, 1.25, 1.5, 2};
    in.space.rods = RodChoicesOf(search.rodLengths);
    in.space.rodDiameter = inputs.rods.diameter;
    in.goal.tolerableTouch = result.eTouch;
    in.goal.tolerableStep = result.eStep;
    in.goal.margin = search.margin;
    in.goal.largestResistance = search.largestResistance;
    in.goal.largestGpr = search.largestGpr;
    in.costs = costs;
    in.bagsPerMetre = values.FactorBolsas;
    // Without this limit no product is set. The area must be the layout's own where there is one,
    // since the fields' rectangle need not match it.
    if (search.largestResistanceWithProduct) {
        const double area = layout ? MeasureLayout(*layout).area : state.Largo * state.Ancho;
        in.product = ProductLimit{state.RhoEq, area, *search.largestResistanceWithProduct};
    }
    in.settings = search.settings;
    // Earth and current come from the function that prepares an analysis of this design, so both
    // start from the same values.
    const AnalysisInputs analysed = AnalysisInputsOf(state, layout, inputs, result);
    in.earth = analysed.earth;
    in.gridCurrent = analysed.gridCurrent;
    return in;
}

void ApplyCandidate(DesignDocument& design, const OptimiserSpace& space, const CandidateDesign& candidate,
                    const NumberFormat& format)
{
    const std::optional<ShapeValues> shape = CandidateShape(space, candidate);
    // The fields can hold only an even rectangle. A design that already has a layout keeps one
    // even for a rectangular candidate, because the layout takes precedence over the fields and
    // new counts there would have no effect on the metal.
    if (!design.layout && (!shape || shape->kind == ShapeKind::Rectangle)) {
        design[InputField::NConductorAncho] = std::to_string(candidate.nAcross);
        design[InputField::NConductorLargo] = std::to_string(candidate.nAlong);
        const auto set = [&design](SafetyField field, std::string text) {
            design.report.safety[static_cast<std::size_t>(field)] = std::move(text);
        };
        set(SafetyField::Rods, std::string(RodWord(candidate.rods)));
        // Without rods only the pattern's word changes; the old interval and length texts stay.
        if (candidate.rods.placement) {
            set(SafetyField::RodsEvery, std::to_string(candidate.rods.every));
            set(SafetyField::RodLength, ExactText(candidate.rods.length, format));
        }
    } else {
        design.layout = CandidateLayout(space, candidate);
        // Marked as not edited, so DesignOutline can offer this shape to a later search. A
        // candidate with no shape clears the source, lest the old one describe the new layout.
        design.layoutSource = shape ? std::optional<LayoutSource>(LayoutSource{shape, std::nullopt, false}) : std::nullopt;
    }
    // A dose of 0 leaves the design's own in place. Otherwise the field and the selected dose take
    // the same code, to stay in step.
    if (candidate.dose != 0) {
        const std::string code(DoseFor(candidate.dose).code);
        design[InputField::Dosis] = code;
        design.doseSelected = code;
    }
    design.analysis.reset();
}

std::string_view RodWord(const RodChoice& rods)
{
    // The table's first entry must remain the one for no rods.
    if (!rods.placement)
        return kRodPatterns[0].name;
    const RodPattern pattern = RodPatternOf(*rods.placement);
    for (const RodPatternInfo& info : kRodPatterns) {
        if (info.pattern == pattern)
            return info.name;
    }
    // A pattern absent from the table gives an empty word.
    return {};
}

std::string RodChoiceText(const RodChoice& rods, const NumberFormat& format)
{
    if (!rods.placement)
        return "Ninguna";
    const std::string length = ", de " + DigitsText(rods.length, 2, format) + " m";
    switch (*rods.placement) {
        case RodPlacement::Corners: return "En las esquinas" + length;
        case RodPlacement::Outline:
            return rods.every == 1 ? "En cada unión del contorno" + length
                                   : "En el contorno cada " + std::to_string(rods.every) + " uniones" + length;
        case RodPlacement::Joints: return "En cada unión" + length;
    }
    return {};
}

std::string NoPassingText(const OptimiserResult& result, const NumberFormat& format)
{
    // With no closest candidate there are no voltages to quote.
    if (!result.closest)
        return "Ningún candidato cumple: ninguno se pudo analizar.";
    const AnalysedCandidate& c = *result.closest;
    std::string text = "Ningún candidato cumple: el mejor llega a " + DigitsText(c.touchMax, 0, format) +
                       " V de contacto y " + DigitsText(c.stepMax, 0, format) + " V de paso con " +
                       std::to_string(c.design.nAcross) + " × " + std::to_string(c.design.nAlong) + " conductores";
    if (c.design.rods.placement)
        text += " y barras de " + DigitsText(c.design.rods.length, 2, format) + " m (" +
                std::string(RodWord(c.design.rods)) + ")";
    return text + ".";
}

}  // namespace core
