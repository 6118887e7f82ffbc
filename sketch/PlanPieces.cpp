#include "PlanPieces.h"

#include <algorithm>
#include <cmath>

namespace plan {

QString metresText(double metres, const core::NumberFormat& format)
{
    return QString::fromStdString(core::DigitsText(metres, 2, format)) +
           QStringLiteral(" m");
}

namespace {

bool overlaps(const QRectF& box, const std::vector<QRectF>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [&box](const QRectF& other) { return box.intersects(other); });
}

}  // namespace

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

void overallDimensions(GridPlan& plan, const TextMeasure& measure, double width, double height,
                       const core::NumberFormat& format, QSizeF areaMm, std::vector<QRectF>& taken)
{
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
}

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

}  // namespace plan
