#include "GridPlan.h"

#include "LayoutFigures.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Bands around the grid for its dimensions (mm): the overall width above,
// the overall length on the left, one spacing and the count of each group
// below and on the right, the scale bar and the legend at the foot.
constexpr qreal kTop = 14;
constexpr qreal kLeft = 14;
constexpr qreal kRight = 24;
constexpr qreal kBottom = 20;
constexpr qreal kFoot = 16;
constexpr qreal kDimensionGap = 7;  // from the grid to an overall dimension line
constexpr qreal kSpacingGap = 6;    // from the grid to a spacing dimension line
constexpr qreal kLabelGap = 0.8;    // between a dimension line and its value
constexpr std::int32_t kMostLinesDrawn = 2000;

// Texts measured at a large pixel size, so their proportions do not depend
// on any screen; scaled to the plan's text height.
class TextMeasure {
public:
    explicit TextMeasure(const QString& family, qreal widening = 1) : font_(family), widening_(widening)
    {
        font_.setPixelSize(kPixels);
        font_.setStyleHint(QFont::SansSerif);
    }

    QSizeF Size(const QString& text) const
    {
        const QFontMetricsF metrics(font_);
        const qreal perPixel = kPlanTextMm / kPixels;
        // A little room either side, so neighbouring texts never touch.
        return {metrics.horizontalAdvance(text) * perPixel * widening_ + 1.0, metrics.height() * perPixel + 0.4};
    }

private:
    static constexpr int kPixels = 200;
    QFont font_;
    qreal widening_;
};

QString metresText(double metres, const core::NumberFormat& format)
{
    return QString::fromStdString(core::DigitsText(metres, 2, format)) +
           QStringLiteral(" m");
}

QString conductorsText(std::int32_t count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" conductor") : QStringLiteral(" conductores"));
}

bool overlaps(const QRectF& box, const std::vector<QRectF>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [&box](const QRectF& other) { return box.intersects(other); });
}

// Places `label` at the first free spot: its own centre, then slid along
// its band (`slide`, a unit direction) either way, then one band further
// out (`outward`), within the drawing.
void place(PlanLabel& label, QPointF slide, QPointF outward, const QSizeF& area, std::vector<QRectF>& taken)
{
    const QPointF preferred = label.centre;
    const QRectF drawing(QPointF(0, 0), area);
    for (int band = 0; band < 6; ++band) {
        for (int step = 0; step < 400; ++step) {
            const qreal along = (step % 2 == 0 ? 1 : -1) * ((step + 1) / 2) * 1.0;
            // Across its line of text a label is as thick as its height.
            label.centre = preferred + outward * (band * (label.size.height() + 0.5)) + slide * along;
            const QRectF box = label.Box();
            if (drawing.contains(box) && !overlaps(box, taken)) {
                taken.push_back(box);
                return;
            }
        }
    }
    label.centre = preferred;  // nowhere free: keep it where it belongs
    taken.push_back(label.Box());
}

PlanLabel makeLabel(const TextMeasure& measure, const QString& text, QPointF centre, bool vertical)
{
    return {text, centre, measure.Size(text), vertical};
}

// Both ends of a dimension line at `offset` from the measured edge, with
// extension lines from near the edge to just past the line.
PlanDimension horizontalDimension(qreal x1, qreal x2, qreal edgeY, qreal lineY, PlanLabel label)
{
    const qreal towards = lineY < edgeY ? -1 : 1;
    PlanDimension d;
    d.line = QLineF(x1, lineY, x2, lineY);
    d.extensionA = QLineF(x1, edgeY + towards * 1.0, x1, lineY + towards * 1.5);
    d.extensionB = QLineF(x2, edgeY + towards * 1.0, x2, lineY + towards * 1.5);
    d.label = std::move(label);
    return d;
}

PlanDimension verticalDimension(qreal y1, qreal y2, qreal edgeX, qreal lineX, PlanLabel label)
{
    const qreal towards = lineX < edgeX ? -1 : 1;
    PlanDimension d;
    d.line = QLineF(lineX, y1, lineX, y2);
    d.extensionA = QLineF(edgeX + towards * 1.0, y1, lineX + towards * 1.5, y1);
    d.extensionB = QLineF(edgeX + towards * 1.0, y2, lineX + towards * 1.5, y2);
    d.label = std::move(label);
    return d;
}

// Why a group's lines are not drawn, or nothing when they are.
QString groupProblem(std::int32_t count, const char* group)
{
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

// The foot: the scale bar with its ends' values and the scale on the left,
// the legend on the right.
void layFoot(GridPlan& plan, const TextMeasure& measure, QSizeF areaMm, double mmPerMetre, const PlanLegend& legendTexts,
             const core::NumberFormat& format, std::vector<QRectF>& taken)
{
    const QRectF g = plan.grid;
    const qreal half = kPlanTextMm * 0.75;
    const qreal footY = std::min(g.bottom() + kBottom + 5, areaMm.height() - kFoot + 5);
    const ScaleBarSteps bar = ChooseScaleBar(plan.scale, 20, 50);
    plan.scaleBarMetres = bar.metres;
    plan.scaleTickMetres = bar.tick;
    const qreal barMm = bar.metres * mmPerMetre;
    plan.scaleBar = QLineF(kLeft, footY, kLeft + barMm, footY);
    const int ticks = static_cast<int>(std::lround(bar.metres / bar.tick));
    for (int t = 0; t <= ticks; ++t) {
        const qreal x = kLeft + t * bar.tick * mmPerMetre;
        plan.scaleTicks.emplace_back(x, footY - 1.2, x, footY + (t == 0 || t == ticks ? 1.2 : 0.6));
    }
    const auto footLabel = [&](const QString& text, QPointF centre) {
        PlanLabel label = makeLabel(measure, text, centre, false);
        place(label, {1, 0}, {0, 1}, areaMm, taken);
        plan.labels.push_back(std::move(label));
    };
    footLabel(QStringLiteral("0"), QPointF(kLeft, footY - half - 1.5));
    footLabel(metresText(bar.metres, format), QPointF(kLeft + barMm, footY - half - 1.5));
    {
        PlanLabel scale = makeLabel(measure, plan.scaleText, {}, false);
        scale.centre = QPointF(kLeft + scale.size.width() / 2, footY + half + 2);
        place(scale, {1, 0}, {0, 1}, areaMm, taken);
        plan.labels.push_back(std::move(scale));
    }
    {
        PlanLabel legend = makeLabel(measure, legendTexts.conductor, {}, false);
        legend.fromLeft = true;
        legend.centre = QPointF(areaMm.width() - legend.size.width() / 2, footY);
        place(legend, {-1, 0}, {0, 1}, areaMm, taken);
        plan.legendSample = QLineF(legend.Box().left() - 9, legend.centre.y(), legend.Box().left() - 1,
                                   legend.centre.y());
        qreal legendTop = legend.Box().top();
        plan.labels.push_back(std::move(legend));
        if (!plan.rods.empty()) {
            PlanLabel rodLegend = makeLabel(
                measure, QStringLiteral("%1 (%2)").arg(legendTexts.rods).arg(plan.rods.size()), {}, false);
            rodLegend.fromLeft = true;
            rodLegend.centre =
                QPointF(areaMm.width() - rodLegend.size.width() / 2, legendTop - 1 - rodLegend.size.height() / 2);
            place(rodLegend, {-1, 0}, {0, -1}, areaMm, taken);
            plan.rodLegendSample = QPointF(rodLegend.Box().left() - 5, rodLegend.centre.y());
            legendTop = rodLegend.Box().top();
            plan.labels.push_back(std::move(rodLegend));
        }
        // A layout's separate metal and fence lines, each above the last.
        const auto stacked = [&](const QString& text, std::optional<QLineF>& sample) {
            PlanLabel label = makeLabel(measure, text, {}, false);
            label.fromLeft = true;
            label.centre = QPointF(areaMm.width() - label.size.width() / 2, legendTop - 1 - label.size.height() / 2);
            place(label, {-1, 0}, {0, -1}, areaMm, taken);
            sample = QLineF(label.Box().left() - 9, label.centre.y(), label.Box().left() - 1, label.centre.y());
            legendTop = label.Box().top();
            plan.labels.push_back(std::move(label));
        };
        if (!plan.separate.empty() || !plan.separateRods.empty())
            stacked(QStringLiteral("Metal aparte, no unido a la malla"), plan.separateLegendSample);
        if (!plan.fences.empty())
            stacked(QStringLiteral("Línea de cerco (donde se toca el metal)"), plan.fenceLegendSample);
    }
}

}  // namespace

QRectF PlanLabel::Box() const
{
    const QSizeF onPaper = vertical ? QSizeF(size.height(), size.width()) : size;
    return QRectF(centre.x() - onPaper.width() / 2, centre.y() - onPaper.height() / 2, onPaper.width(),
                  onPaper.height());
}

std::vector<PlanLabel> GridPlan::AllLabels() const
{
    std::vector<PlanLabel> all = labels;
    for (const PlanDimension& d : dimensions)
        all.push_back(d.label);
    return all;
}

std::int64_t StandardScale(double ratio)
{
    if (!(ratio > 1))
        return 1;
    static constexpr double kSteps[] = {1, 2, 2.5, 5};
    for (double power = 1; power < 1e15; power *= 10) {
        for (double step : kSteps) {
            const double candidate = step * power;
            if (candidate != std::floor(candidate))
                continue;  // 1:2.5 is no ratio a rule reads
            if (candidate >= ratio * (1 - 1e-12))
                return static_cast<std::int64_t>(std::llround(candidate));
        }
    }
    return static_cast<std::int64_t>(1e15);
}

ScaleBarSteps ChooseScaleBar(std::int64_t scale, double minMm, double maxMm)
{
    // Metres that fill minMm on paper, rounded up in the 1-2-5 series.
    const double least = minMm * static_cast<double>(scale) / 1000;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    static constexpr double kSteps[] = {1, 2, 5, 10};
    for (double step : kSteps) {
        const double metres = step * power;
        if (metres >= least * (1 - 1e-12) && metres * 1000 / static_cast<double>(scale) <= maxMm * (1 + 1e-12)) {
            const double mantissa = step == 10 ? 1 : step;
            // Five ticks of 1 for a 5, four of 0.5 for a 2, five of 0.2 for a 1.
            const double tick = mantissa == 5 ? metres / 5 : mantissa == 2 ? metres / 4 : metres / 5;
            return {metres, tick};
        }
    }
    return {least, least / 5};
}

GridPlan PlanGrid(const core::GridGeometry& in, QSizeF areaMm, const QString& fontFamily,
                  const core::NumberFormat& format, const std::vector<core::RodPosition>& rods,
                  const PlanLegend& legendTexts, qreal textWidening)
{
    GridPlan plan;
    plan.area = areaMm;
    const TextMeasure measure(fontFamily, textWidening);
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
    const double metresPerMm = std::max(in.ancho / regionWidth, in.largo / regionHeight);
    plan.scale = StandardScale(metresPerMm * 1000);
    const double mmPerMetre = 1000.0 / static_cast<double>(plan.scale);
    const qreal gw = in.ancho * mmPerMetre;
    const qreal gh = in.largo * mmPerMetre;
    plan.grid = QRectF(kLeft + (regionWidth - gw) / 2, kTop, gw, gh);
    // The grid's lower left corner is the origin, y upwards, as in CAD.
    const QPointF origin = plan.grid.bottomLeft();
    const auto onPaper = [&](QPointF metres) {
        return origin + QPointF(metres.x() * mmPerMetre, -metres.y() * mmPerMetre);
    };
    plan.scaleText = QStringLiteral("Escala 1:%1").arg(plan.scale);

    // The conductors, where the calculation puts them.
    const QString anchoProblem = groupProblem(in.nConductorAncho, "a lo ancho");
    const QString largoProblem = groupProblem(in.nConductorLargo, "a lo largo");
    double spacingAncho = 0;
    double spacingLargo = 0;
    if (anchoProblem.isEmpty()) {
        spacingAncho = in.ancho / (in.nConductorAncho - 1);
        for (std::int32_t i = 0; i < in.nConductorAncho; ++i) {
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
    plan.conductorPenMm = std::clamp(closest * 0.4, 0.03, 0.35);

    // Dimensions and texts, each placed clear of those placed before it.
    std::vector<QRectF> taken;
    const QRectF g = plan.grid;

    {
        const qreal y = g.top() - kDimensionGap;
        PlanLabel label = makeLabel(measure, metresText(in.ancho, format), {}, false);
        label.centre = QPointF(g.center().x(), y - kLabelGap - label.size.height() / 2);
        PlanDimension d = horizontalDimension(g.left(), g.right(), g.top(), y, std::move(label));
        place(d.label, {1, 0}, {0, -1}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    {
        const qreal x = g.left() - kDimensionGap;
        PlanLabel label = makeLabel(measure, metresText(in.largo, format), {}, true);
        label.centre = QPointF(x - kLabelGap - label.size.height() / 2, g.center().y());
        PlanDimension d = verticalDimension(g.top(), g.bottom(), g.left(), x, std::move(label));
        place(d.label, {0, 1}, {-1, 0}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    const qreal spacingBelow = g.bottom() + kSpacingGap;
    const qreal spacingRight = g.right() + kSpacingGap;
    if (spacingAncho > 0) {
        const qreal right = g.left() + spacingAncho * mmPerMetre;
        PlanLabel label = makeLabel(measure, metresText(spacingAncho, format), {}, false);
        // Under the grid, not out past its corner, however short the spacing.
        label.centre = QPointF(std::max((g.left() + right) / 2, g.left() + label.size.width() / 2),
                               spacingBelow + kLabelGap + label.size.height() / 2);
        PlanDimension d = horizontalDimension(g.left(), right, g.bottom(), spacingBelow, std::move(label));
        place(d.label, {1, 0}, {0, 1}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    if (spacingLargo > 0) {
        const qreal bottom = g.top() + spacingLargo * mmPerMetre;
        PlanLabel label = makeLabel(measure, metresText(spacingLargo, format), {}, true);
        label.centre = QPointF(spacingRight + kLabelGap + label.size.height() / 2,
                               std::max((g.top() + bottom) / 2, g.top() + label.size.width() / 2));
        PlanDimension d = verticalDimension(g.top(), bottom, g.right(), spacingRight, std::move(label));
        place(d.label, {0, 1}, {1, 0}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    {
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

    layFoot(plan, measure, areaMm, mmPerMetre, legendTexts, format, taken);
    return plan;
}

GridPlan PlanLayout(const core::GridLayout& layout, QSizeF areaMm, const QString& fontFamily,
                    const core::NumberFormat& format, const PlanLegend& legendTexts, qreal textWidening)
{
    GridPlan plan;
    plan.area = areaMm;
    const TextMeasure measure(fontFamily, textWidening);
    const core::LayoutFigures figures = core::MeasureLayout(layout);
    if (!layout.conductors.empty()) {
        const auto [shallow, deep] = std::minmax_element(
            layout.conductors.begin(), layout.conductors.end(),
            [](const core::LayoutConductor& a, const core::LayoutConductor& b) { return a.depth < b.depth; });
        plan.notes.push_back(shallow->depth == deep->depth
                                 ? QStringLiteral("Profundidad de la malla: ") + metresText(shallow->depth, format) +
                                       QStringLiteral(" bajo la superficie.")
                                 : QStringLiteral("Profundidad de la malla: de ") + metresText(shallow->depth, format) +
                                       QStringLiteral(" a ") + metresText(deep->depth, format) +
                                       QStringLiteral(" bajo la superficie."));
    }
    // The box round all the metal and fences, from the layout's own origin.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    const auto extend = [&](const core::LayoutPoint& p) {
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    };
    for (const core::LayoutConductor& c : layout.conductors) {
        extend(c.a);
        extend(c.b);
    }
    for (const core::MetalGroup& g : layout.separate) {
        for (const core::LayoutConductor& c : g.conductors) {
            extend(c.a);
            extend(c.b);
        }
        for (const core::LayoutRod& r : g.rods)
            extend(r.at);
    }
    for (const core::FenceLine& f : layout.fences) {
        extend(f.a);
        extend(f.b);
    }
    const std::size_t lines = layout.conductors.size() + layout.fences.size();
    if (first || !(x1 > x0) || !(y1 > y0) || lines > static_cast<std::size_t>(kMostLinesDrawn) * 2) {
        plan.notes.push_back(first || lines <= static_cast<std::size_t>(kMostLinesDrawn) * 2
                                 ? QStringLiteral("El trazado no se dibuja: no ocupa un área.")
                                 : QStringLiteral("El trazado no se dibuja: tiene demasiados elementos para leerlos "
                                                  "en el plano."));
        return plan;
    }
    const qreal regionWidth = areaMm.width() - kLeft - kRight;
    const qreal regionHeight = areaMm.height() - kTop - kBottom - kFoot;
    const double width = x1 - x0, height = y1 - y0;
    plan.scale = StandardScale(std::max(width / regionWidth, height / regionHeight) * 1000);
    const double mmPerMetre = 1000.0 / static_cast<double>(plan.scale);
    const qreal gw = width * mmPerMetre;
    const qreal gh = height * mmPerMetre;
    plan.grid = QRectF(kLeft + (regionWidth - gw) / 2, kTop, gw, gh);
    plan.originMetres = QPointF(x0, y0);
    const QPointF origin = plan.grid.bottomLeft();
    const auto onPaper = [&](const core::LayoutPoint& p) {
        return origin + QPointF((p.x - x0) * mmPerMetre, -(p.y - y0) * mmPerMetre);
    };
    plan.scaleText = QStringLiteral("Escala 1:%1").arg(plan.scale);
    for (const core::LayoutConductor& c : layout.conductors) {
        plan.conductorsMetres.emplace_back(c.a.x, c.a.y, c.b.x, c.b.y);
        plan.conductors.emplace_back(onPaper(c.a), onPaper(c.b));
    }
    for (const core::LayoutRod& r : layout.rods) {
        plan.rodsMetres.emplace_back(r.at.x, r.at.y);
        plan.rods.push_back(onPaper(r.at));
    }
    for (const core::MetalGroup& g : layout.separate) {
        for (const core::LayoutConductor& c : g.conductors) {
            plan.separateMetres.emplace_back(c.a.x, c.a.y, c.b.x, c.b.y);
            plan.separate.emplace_back(onPaper(c.a), onPaper(c.b));
        }
        for (const core::LayoutRod& r : g.rods) {
            plan.separateRodsMetres.emplace_back(r.at.x, r.at.y);
            plan.separateRods.push_back(onPaper(r.at));
        }
    }
    for (const core::FenceLine& f : layout.fences) {
        plan.fencesMetres.emplace_back(f.a.x, f.a.y, f.b.x, f.b.y);
        plan.fences.emplace_back(onPaper(f.a), onPaper(f.b));
    }
    for (const core::LayoutPoint& p : figures.outline)
        plan.outline.push_back(onPaper(p));
    plan.conductorPenMm = 0.25;

    std::vector<QRectF> taken;
    const QRectF g = plan.grid;
    {
        const qreal y = g.top() - kDimensionGap;
        PlanLabel label = makeLabel(measure, metresText(width, format), {}, false);
        label.centre = QPointF(g.center().x(), y - kLabelGap - label.size.height() / 2);
        PlanDimension d = horizontalDimension(g.left(), g.right(), g.top(), y, std::move(label));
        place(d.label, {1, 0}, {0, -1}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    {
        const qreal x = g.left() - kDimensionGap;
        PlanLabel label = makeLabel(measure, metresText(height, format), {}, true);
        label.centre = QPointF(x - kLabelGap - label.size.height() / 2, g.center().y());
        PlanDimension d = verticalDimension(g.top(), g.bottom(), g.left(), x, std::move(label));
        place(d.label, {0, 1}, {-1, 0}, areaMm, taken);
        plan.dimensions.push_back(std::move(d));
    }
    const auto number = [&](double v) { return QString::fromStdString(core::DigitsText(v, 2, format)); };
    {
        PlanLabel summary = makeLabel(
            measure,
            QStringLiteral("LC %1 m, A %2 m², %3 conductores, %4 barras, %5 uniones")
                .arg(number(figures.conductorLength), number(figures.area))
                .arg(layout.conductors.size())
                .arg(layout.rods.size())
                .arg(figures.joints),
            {}, false);
        summary.centre = QPointF(g.center().x(), g.bottom() + kSpacingGap + kLabelGap + summary.size.height() / 2);
        place(summary, {1, 0}, {0, 1}, areaMm, taken);
        plan.labels.push_back(std::move(summary));
    }
    plan.notes.push_back(QStringLiteral("Coordenadas del trazado en metros desde su propio origen; la esquina "
                                        "inferior izquierda del plano está en (%1; %2) m.")
                             .arg(number(x0), number(y0)));
    // The legend names the layout's own rods, which the study did not place.
    PlanLegend legend = legendTexts;
    if (!layout.rods.empty()) {
        const core::LayoutRod& one = layout.rods.front();
        const bool alike = std::all_of(layout.rods.begin(), layout.rods.end(), [&](const core::LayoutRod& r) {
            return r.length == one.length && r.diameter == one.diameter;
        });
        legend.rods = alike ? QStringLiteral("Barra de %1 m, Ø %2 mm")
                                  .arg(number(one.length), QString::fromStdString(core::DigitsText(one.diameter * 1000, 1, format)))
                            : QStringLiteral("Barras de puesta a tierra de varios largos");
    }
    layFoot(plan, measure, areaMm, mmPerMetre, legend, format, taken);
    return plan;
}

PlanLegend StudyLegend(const core::SafetyInputs& in, const core::NumberFormat& format)
{
    const auto number = [&](double value, int digits) { return QString::fromStdString(core::DigitsText(value, digits, format)); };
    const core::ConductorMaterial& material = core::kConductorMaterials[in.conductor.material];
    PlanLegend legend;
    legend.conductor = QStringLiteral("Conductor desnudo: %1").arg(QString::fromUtf8(material.label.data(),
                                                                                        static_cast<qsizetype>(material.label.size())).toLower());
    if (!in.conductorSize.empty())
        legend.conductor += QStringLiteral(", ") + QString::fromStdString(in.conductorSize);
    legend.conductor += QStringLiteral(", Ø ") + number(in.conductorDiameter * 1000, 1) + QStringLiteral(" mm");
    legend.rods = QStringLiteral("Barra de %1 m, Ø %2 mm").arg(number(in.rods.length, 2), number(in.rods.diameter * 1000, 1));
    return legend;
}
