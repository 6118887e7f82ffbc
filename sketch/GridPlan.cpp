/*
 * Turns a grid's dimensions and conductor counts into a plan laid out in millimetres on paper:
 * lines, rods, dimensions, labels and notes. PlanGrid first picks a standard scale, then fixes the
 * grid's rectangle, and from these two maps metres to paper for everything that follows. Texts are
 * placed last, sharing one list of occupied rectangles, so their order decides which gets its
 * preferred spot. What can't be drawn becomes a note in the plan instead of an error. StudyLegend
 * builds, from the study's inputs, the kind of legend that PlanGrid takes.
 */
#include "GridPlan.h"

#include "PlanPieces.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace plan;

QString conductorsText(std::int32_t count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" conductor") : QStringLiteral(" conductores"));
}

// Why a group's lines are not drawn, or nothing when they are.
QString groupProblem(std::int32_t count, const char* group)
{
    // PlanGrid divides by count - 1, so an empty result here is also what keeps a count of 1 from
    // dividing by zero. Zero and negative counts end here too.
    if (count < 2)
        return QStringLiteral("Los conductores %1 no se dibujan: se necesitan al menos 2 para separarlos (hay %2).")
            .arg(QString::fromUtf8(group))
            .arg(count);
    if (count > kMostLinesDrawn)
        return QStringLiteral("Los conductores %1 no se dibujan: son más de %2, demasiados para leerlos en el plano.")
            .arg(QString::fromUtf8(group))
            .arg(kMostLinesDrawn);
    return {};
}

}  // namespace

QRectF PlanLabel::Box() const
{
    // The size is kept as the text reads, so a vertical label swaps its sides: 20 by 3 mm takes up
    // 3 by 20 mm on paper.
    const QSizeF onPaper = vertical ? QSizeF(size.height(), size.width()) : size;
    return QRectF(centre.x() - onPaper.width() / 2, centre.y() - onPaper.height() / 2, onPaper.width(),
                  onPaper.height());
}

std::vector<PlanLabel> GridPlan::AllLabels() const
{
    // A copy, with the free labels first and the dimensions' labels after them; changing it leaves
    // the plan as it was.
    std::vector<PlanLabel> all = labels;
    for (const PlanDimension& d : dimensions)
        all.push_back(d.label);
    return all;
}

std::int64_t StandardScale(double ratio)
{
    // Written as a negation so that NaN gives 1:1 as well. A grid smaller than its region is not
    // enlarged either.
    if (!(ratio > 1))
        return 1;
    static constexpr double kSteps[] = {1, 2, 2.5, 5};
    // Candidates rise steadily, so the first one that is large enough is also the smallest: for
    // 230 the loop passes 100 and 200 and returns 250.
    for (double power = 1; power < 1e15; power *= 10) {
        for (double step : kSteps) {
            const double candidate = step * power;
            if (candidate != std::floor(candidate))
                continue;  // 1:2.5 is no ratio a rule reads
            // The tolerance absorbs rounding: a ratio a hair over 200 stays at 1:200 and doesn't
            // jump to 1:250.
            if (candidate >= ratio * (1 - 1e-12))
                return static_cast<std::int64_t>(std::llround(candidate));
        }
    }
    // Reached when the ratio is beyond the last candidate, 5e14, and for infinity.
    return static_cast<std::int64_t>(1e15);
}

// Both minMm and scale must be positive, since the logarithm of the length is taken. For 1:250 and
// a bar of 30 to 80 mm, least is 7.5 m and power 1; 1, 2 and 5 m are too short, so the bar is 10
// m, 40 mm on paper, with ticks every 2 m.
ScaleBarSteps ChooseScaleBar(std::int64_t scale, double minMm, double maxMm)
{
    // Metres that fill minMm on paper, rounded up in the 1-2-5 series.
    const double least = minMm * static_cast<double>(scale) / 1000;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    static constexpr double kSteps[] = {1, 2, 5, 10};
    for (double step : kSteps) {
        const double metres = step * power;
        if (metres >= least * (1 - 1e-12) && metres * 1000 / static_cast<double>(scale) <= maxMm * (1 + 1e-12)) {
            // A step of 10 is the 1 of the next decade and is divided like one.
            const double mantissa = step == 10 ? 1 : step;
            // Five ticks of 1 for a 5, four of 0.5 for a 2, five of 0.2 for a 1.
            const double tick = mantissa == 5 ? metres / 5 : mantissa == 2 ? metres / 4 : metres / 5;
            return {metres, tick};
        }
    }
    // No round length fits between the two limits, so the bar is exactly minMm long, in five
    // parts.
    return {least, least / 5};
}

GridPlan PlanGrid(const core::GridGeometry& in, QSizeF areaMm, const QString& fontFamily,
                  const core::NumberFormat& format, const std::vector<core::RodPosition>& rods,
                  const PlanLegend& legendTexts, qreal textWidening)
{
    GridPlan plan;
    plan.area = areaMm;
    const TextMeasure measure(fontFamily, textWidening);
    // Added before the check below, so the depth is noted even when the grid can't be drawn.
    plan.notes.push_back(QStringLiteral("Profundidad de la malla: ") + metresText(in.profundidad, format) +
                         QStringLiteral(" bajo la superficie."));
    const bool drawable = std::isfinite(in.largo) && std::isfinite(in.ancho) && in.largo > 0 && in.ancho > 0;
    if (!drawable) {
        plan.notes.push_back(QStringLiteral("La malla no se dibuja: su largo y su ancho deben ser positivos."));
        return plan;
    }

    // The largest standard scale at which the grid fits its region.
    const qreal regionWidth = areaMm.width() - kLeft - kRight;
    const qreal regionHeight = areaMm.height() - kTop - kBottom - kFoot;
    // The side that needs more metres per millimetre decides, so both fit. If 60 m must go into
    // 100 mm, the ratio is 600, the scale 1:1000 and the grid 60 mm wide.
    const double metresPerMm = std::max(in.ancho / regionWidth, in.largo / regionHeight);
    plan.scale = StandardScale(metresPerMm * 1000);
    const double mmPerMetre = 1000.0 / static_cast<double>(plan.scale);
    const qreal gw = in.ancho * mmPerMetre;
    const qreal gh = in.largo * mmPerMetre;
    // Centred across the region but held to its top; any height left over stays below the grid.
    plan.grid = QRectF(kLeft + (regionWidth - gw) / 2, kTop, gw, gh);
    // The grid's lower left corner is the origin, y upwards, as in CAD.
    const QPointF origin = plan.grid.bottomLeft();
    // Paper y grows downwards, hence the minus sign.
    const auto onPaper = [&](QPointF metres) {
        return origin + QPointF(metres.x() * mmPerMetre, -metres.y() * mmPerMetre);
    };
    plan.scaleText = QStringLiteral("Escala 1:%1").arg(plan.scale);

    // The conductors, where the calculation puts them.
    const QString anchoProblem = groupProblem(in.nConductorAncho, "a lo ancho");
    const QString largoProblem = groupProblem(in.nConductorLargo, "a lo largo");
    // Zero stands for a group that isn't drawn; the pen width and the spacing dimensions below
    // test for it.
    double spacingAncho = 0;
    double spacingLargo = 0;
    if (anchoProblem.isEmpty()) {
        // There is one gap fewer than conductors: 4 over 30 m are 10 m apart.
        spacingAncho = in.ancho / (in.nConductorAncho - 1);
        for (std::int32_t i = 0; i < in.nConductorAncho; ++i) {
            // The last conductor takes the side's own length, so rounding in i * spacingAncho
            // can't leave it off the edge.
            const double x = i == in.nConductorAncho - 1 ? in.ancho : i * spacingAncho;
            plan.conductorsMetres.emplace_back(x, 0, x, in.largo);
        }
    } else {
        plan.notes.push_back(anchoProblem);
    }
    if (largoProblem.isEmpty()) {
        spacingLargo = in.largo / (in.nConductorLargo - 1);
        for (std::int32_t j = 0; j < in.nConductorLargo; ++j) {
            const double y = j == in.nConductorLargo - 1 ? in.largo : j * spacingLargo;
            plan.conductorsMetres.emplace_back(0, y, in.ancho, y);
        }
    } else {
        plan.notes.push_back(largoProblem);
    }
    for (const QLineF& line : plan.conductorsMetres)
        plan.conductors.emplace_back(onPaper(line.p1()), onPaper(line.p2()));
    for (const core::RodPosition& rod : rods)
        plan.rods.push_back(onPaper(QPointF(rod.x, rod.y)));
    // Lines closer than a millimetre are drawn thinner, so they stay apart.
    double closest = 1e9;
    if (spacingAncho > 0)
        closest = std::min(closest, spacingAncho * mmPerMetre);
    if (spacingLargo > 0)
        closest = std::min(closest, spacingLargo * mmPerMetre);
    // Four tenths of the narrowest gap: 0.5 mm gives a 0.2 mm pen, and from 0.875 mm up it stays
    // at 0.35. With neither group drawn, the large starting value gives 0.35 too.
    plan.conductorPenMm = std::clamp(closest * 0.4, 0.03, 0.35);

    // Dimensions and texts, each placed clear of those placed before it.
    std::vector<QRectF> taken;
    const QRectF g = plan.grid;

    overallDimensions(plan, measure, in.ancho, in.largo, format, areaMm, taken);
    const qreal spacingBelow = g.bottom() + kSpacingGap;
    const qreal spacingRight = g.right() + kSpacingGap;
    if (spacingAncho > 0) {
        const qreal right = g.left() + spacingAncho * mmPerMetre;
        PlanLabel label = makeLabel(measure, metresText(spacingAncho, format), {}, false);
        // Under the grid, not out past its corner, however short the spacing.
        label.centre = QPointF(std::max((g.left() + right) / 2, g.left() + label.size.width() / 2),
                               spacingBelow + kLabelGap + label.size.height() / 2);
        PlanDimension d = horizontalDimension(g.left(), right, g.bottom(), spacingBelow, std::move(label));
        // Placed before the dimension is moved into the plan, since placing may shift the label.
        place(d.label, {1, 0}, {0, 1}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    if (spacingLargo > 0) {
        const qreal bottom = g.top() + spacingLargo * mmPerMetre;
        PlanLabel label = makeLabel(measure, metresText(spacingLargo, format), {}, true);
        // The label is vertical, so its height counts across the paper and its width along the
        // side.
        label.centre = QPointF(spacingRight + kLabelGap + label.size.height() / 2,
                               std::max((g.top() + bottom) / 2, g.top() + label.size.width() / 2));
        PlanDimension d = verticalDimension(g.top(), bottom, g.right(), spacingRight, std::move(label));
        place(d.label, {0, 1}, {1, 0}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    {
        // The counts are written even for a group that isn't drawn. They start 1.6 text heights
        // further out than the spacing's text, to leave that row free.
        PlanLabel count = makeLabel(measure, conductorsText(in.nConductorAncho) + QStringLiteral(" a lo ancho"), {},
                                    false);
        count.centre = QPointF(g.center().x(), spacingBelow + kLabelGap + kPlanTextMm * 1.6 + count.size.height() / 2);
        place(count, {1, 0}, {0, 1}, areaMm, taken);
        plan.labels.push_back(std::move(count));
    }
    {
        PlanLabel count = makeLabel(measure, conductorsText(in.nConductorLargo) + QStringLiteral(" a lo largo"), {},
                                    true);
        count.centre = QPointF(spacingRight + kLabelGap + kPlanTextMm * 1.6 + count.size.height() / 2, g.center().y());
        place(count, {0, 1}, {1, 0}, areaMm, taken);
        plan.labels.push_back(std::move(count));
    }

    // Comes last, when taken already holds the texts round the grid.
    layFoot(plan, measure, areaMm, mmPerMetre, legendTexts, format, taken);
    return plan;
}

PlanLegend StudyLegend(const core::SafetyInputs& in, const core::NumberFormat& format)
{
    const auto number = [&](double value, int digits) { return QString::fromStdString(core::DigitsText(value, digits, format)); };
    const core::ConductorMaterial& material = core::kConductorMaterials[in.conductor.material];
    PlanLegend legend;
    // The label's length is passed along with its data, so the conversion doesn't depend on a
    // terminating zero.
    legend.conductor = QStringLiteral("Conductor desnudo: %1").arg(QString::fromUtf8(material.label.data(),
                                                                                        static_cast<qsizetype>(material.label.size())).toLower());
    // With no size given, its part is left out together with its comma.
    if (!in.conductorSize.empty())
        legend.conductor += QStringLiteral(", ") + QString::fromStdString(in.conductorSize);
    // Diameters are held in metres and shown in millimetres: 0.0105 becomes 10.5.
    legend.conductor += QStringLiteral(", Ø ") + number(in.conductorDiameter * 1000, 1) + QStringLiteral(" mm");
    legend.rods = QStringLiteral("Barra de %1 m, Ø %2 mm").arg(number(in.rods.length, 2), number(in.rods.diameter * 1000, 1));
    return legend;
}
