#include "PlanPainter.h"

#include "SketchColours.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

const QColor kOutline(170, 170, 170);
const QColor kSeparateMetal(110, 110, 110);
const QColor kFence(30, 90, 200);
const QColor kDimension(60, 60, 60);

class PlanCanvas {
public:
    PlanCanvas(QPainter& painter, const GridPlan& plan, const QRectF& target)
        : painter_(painter), origin_(target.topLeft()), k_(target.width() / plan.area.width())
    {}

    QPointF At(QPointF mm) const { return origin_ + mm * k_; }
    QLineF At(const QLineF& mm) const { return {At(mm.p1()), At(mm.p2())}; }
    QRectF At(const QRectF& mm) const { return {At(mm.topLeft()), At(mm.bottomRight())}; }
    qreal Mm(qreal mm) const { return mm * k_; }

    void Line(const QLineF& mm, const QColor& colour, qreal widthMm, Qt::PenStyle style = Qt::SolidLine)
    {
        QPen pen(colour, Mm(widthMm), style, Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(At(mm));
    }

    void Text(const PlanLabel& label, const QFont& font)
    {
        painter_.save();
        painter_.setFont(font);
        painter_.setPen(kDimension);
        painter_.translate(At(label.centre));
        if (label.vertical)
            painter_.rotate(-90);
        const QSizeF size(Mm(label.size.width()), Mm(label.size.height()));
        painter_.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), Qt::AlignCenter,
                          label.text);
        painter_.restore();
    }

private:
    QPainter& painter_;
    QPointF origin_;
    qreal k_;
};

// Oblique ticks at both ends of a dimension line, as drawings mark them.
void dimension(PlanCanvas& canvas, const PlanDimension& d)
{
    canvas.Line(d.extensionA, kDimension, 0.13);
    canvas.Line(d.extensionB, kDimension, 0.13);
    canvas.Line(d.line, kDimension, 0.18);
    for (const QPointF end : {d.line.p1(), d.line.p2()})
        canvas.Line(QLineF(end - QPointF(0.8, -0.8), end + QPointF(0.8, -0.8)), kDimension, 0.3);
}

}  // namespace

void PaintGridPlan(QPainter& painter, const GridPlan& plan, const QRectF& target, const QString& fontFamily)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PlanCanvas canvas(painter, plan, target);

    // The plan's text height on paper, whatever the device's resolution.
    QFont font(fontFamily);
    font.setStyleHint(QFont::SansSerif);
    const qreal dotsPerMm = painter.device()->logicalDpiY() / 25.4;
    font.setPointSizeF(canvas.Mm(kPlanTextMm) / dotsPerMm / 25.4 * 72);

    if (plan.scale > 0) {
        painter.setPen(QPen(kOutline, canvas.Mm(0.15), Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        if (plan.outline.empty()) {
            painter.drawRect(canvas.At(plan.grid));
        } else {
            QPolygonF outline;
            for (const QPointF& p : plan.outline)
                outline << canvas.At(p);
            painter.drawPolygon(outline);
        }
    }
    for (const QLineF& conductor : plan.conductors)
        canvas.Line(conductor, SketchColours::Conductors, plan.conductorPenMm);
    // A layout's separate metal in grey, its fence lines dashed and dotted.
    for (const QLineF& line : plan.separate)
        canvas.Line(line, kSeparateMetal, plan.conductorPenMm);
    painter.setPen(QPen(kSeparateMetal, canvas.Mm(0.2)));
    painter.setBrush(kSeparateMetal);
    for (const QPointF& rod : plan.separateRods)
        painter.drawEllipse(canvas.At(rod), canvas.Mm(plan.rodRadiusMm * 0.6), canvas.Mm(plan.rodRadiusMm * 0.6));
    painter.setBrush(Qt::NoBrush);
    const auto fence = [&](const QLineF& line) { canvas.Line(line, kFence, 0.3, Qt::DashDotLine); };
    for (const QLineF& line : plan.fences)
        fence(line);
    if (plan.separateLegendSample)
        canvas.Line(*plan.separateLegendSample, kSeparateMetal, 0.35);
    if (plan.fenceLegendSample)
        fence(*plan.fenceLegendSample);
    // Rods: small open circles over the conductors.
    painter.setPen(QPen(kDimension, canvas.Mm(0.2)));
    painter.setBrush(Qt::white);
    for (const QPointF& rod : plan.rods)
        painter.drawEllipse(canvas.At(rod), canvas.Mm(plan.rodRadiusMm), canvas.Mm(plan.rodRadiusMm));
    if (plan.rodLegendSample)
        painter.drawEllipse(canvas.At(*plan.rodLegendSample), canvas.Mm(plan.rodRadiusMm), canvas.Mm(plan.rodRadiusMm));
    painter.setBrush(Qt::NoBrush);
    for (const PlanDimension& d : plan.dimensions)
        dimension(canvas, d);
    if (plan.scale > 0) {
        canvas.Line(plan.scaleBar, kDimension, 0.35);
        for (const QLineF& tick : plan.scaleTicks)
            canvas.Line(tick, kDimension, 0.2);
        canvas.Line(plan.legendSample, SketchColours::Conductors, 0.35);
    }
    for (const PlanLabel& label : plan.AllLabels())
        canvas.Text(label, font);
    painter.restore();
}
