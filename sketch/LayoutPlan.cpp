// A layout's plan: the same drawing as the rectangle's, from the layout's
// own metal and coordinates.
#include "GridPlan.h"

#include "LayoutFigures.h"
#include "PlanPieces.h"

#include <algorithm>

using namespace plan;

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
    overallDimensions(plan, measure, width, height, format, areaMm, taken);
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

