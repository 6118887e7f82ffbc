#include "SoilPlotDrawing.h"

#include "WennerModel.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Decades that hold every value, at least one.
std::pair<double, double> decades(double low, double high)
{
    double from = std::floor(std::log10(low));
    double to = std::ceil(std::log10(high));
    if (to <= from)
        to = from + 1;
    return {from, to};
}

QString decadeLabel(double exponent)
{
    const double value = std::pow(10.0, exponent);
    return value >= 1 ? QString::number(value, 'f', 0) : QString::number(value, 'g', 3);
}

// The model's curve: the image series for two layers (exact), the Hankel
// filter for more.
double apparent(const core::LayeredSoil& soil, double a)
{
    if (soil.rho.size() == 2)
        return core::WennerTwoLayerImages(soil.rho[0], soil.rho[1], soil.thickness[0], a);
    return core::WennerLayered(soil, a);
}

}  // namespace

void DrawSoilPlot(QPainter& painter, const QRectF& area, const SoilPlotData& data, const core::NumberFormat& format)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Lines and marks keep their size on a screen and on paper.
    const double u = painter.device() ? painter.device()->logicalDpiX() / 96.0 : 1.0;
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(painter.font());
    const double diagramWidth = data.model ? area.width() * 0.18 : 0;
    const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("10000")) + 14 * u, metrics.height(),
                                      -diagramWidth - 12 * u, -2.2 * metrics.height() - 6 * u);
    if ((data.readings.empty() && !data.model) || plot.width() < 40 * u || plot.height() < 40 * u) {
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Sin mediciones"));
        painter.restore();
        return;
    }
    // A typed model alone is drawn from 1 m to well past its deepest interface.
    double deepest = 0;
    if (data.model) {
        for (const double h : data.model->thickness)
            deepest += h;
    }
    double aLow = data.readings.empty() ? 1.0 : data.readings.front().a;
    double aHigh = data.readings.empty() ? std::max(100.0, 10 * deepest) : data.readings.back().a;
    double rhoLow = data.readings.empty() ? data.model->rho.front() : data.readings.front().rhoApparent;
    double rhoHigh = rhoLow;
    for (const core::WennerReading& r : data.readings) {
        aLow = std::min(aLow, r.a);
        aHigh = std::max(aHigh, r.a);
        rhoLow = std::min(rhoLow, r.rhoApparent);
        rhoHigh = std::max(rhoHigh, r.rhoApparent);
    }
    if (data.model) {
        for (double rho : data.model->rho) {
            rhoLow = std::min(rhoLow, rho);
            rhoHigh = std::max(rhoHigh, rho);
        }
    }
    const auto [aFrom, aTo] = decades(aLow, aHigh);
    const auto [rFrom, rTo] = decades(rhoLow, rhoHigh);
    const auto x = [&, aFrom = aFrom, aTo = aTo](double a) {
        return plot.left() + (std::log10(a) - aFrom) / (aTo - aFrom) * plot.width();
    };
    const auto y = [&, rFrom = rFrom, rTo = rTo](double rho) {
        return plot.bottom() - (std::log10(rho) - rFrom) / (rTo - rFrom) * plot.height();
    };

    // Grid: each decade and its 2..9.
    painter.setPen(QPen(QColor(225, 225, 225), 0.5 * u));
    for (double e = aFrom; e < aTo; ++e)
        for (int m = 2; m <= 9; ++m)
            painter.drawLine(QPointF(x(m * std::pow(10, e)), plot.top()), QPointF(x(m * std::pow(10, e)), plot.bottom()));
    for (double e = rFrom; e < rTo; ++e)
        for (int m = 2; m <= 9; ++m)
            painter.drawLine(QPointF(plot.left(), y(m * std::pow(10, e))), QPointF(plot.right(), y(m * std::pow(10, e))));
    painter.setPen(QPen(QColor(160, 160, 160), 0.7 * u));
    for (double e = aFrom; e <= aTo; ++e) {
        const double px = x(std::pow(10, e));
        painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(px - 40 * u, plot.bottom() + 2 * u, 80 * u, metrics.height()), Qt::AlignHCenter,
                         decadeLabel(e));
        painter.setPen(QPen(QColor(160, 160, 160), 0.7 * u));
    }
    for (double e = rFrom; e <= rTo; ++e) {
        const double py = y(std::pow(10, e));
        painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), py - metrics.height() / 2, plot.left() - area.left() - 4 * u,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, decadeLabel(e));
        painter.setPen(QPen(QColor(160, 160, 160), 0.7 * u));
    }
    painter.setPen(QPen(Qt::black, u));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.drawText(QRectF(plot.left(), plot.bottom() + metrics.height() + 2 * u, plot.width(), metrics.height()),
                     Qt::AlignHCenter, QStringLiteral("a (m)"));
    painter.save();
    painter.translate(area.left() + 2 * u, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignHCenter,
                     QStringLiteral("ρa (Ω·m)"));
    painter.restore();

    // The model's curve.
    if (data.model) {
        QPainterPath curve;
        const int steps = 120;
        for (int i = 0; i <= steps; ++i) {
            const double a = std::pow(10.0, aFrom + (aTo - aFrom) * i / steps);
            const double rho = apparent(*data.model, a);
            const QPointF p(x(a), y(std::clamp(rho, std::pow(10.0, rFrom), std::pow(10.0, rTo))));
            if (i == 0)
                curve.moveTo(p);
            else
                curve.lineTo(p);
        }
        painter.setPen(QPen(QColor(0, 70, 160), 2 * u));
        painter.drawPath(curve);
    }
    // The readings: flagged ones as red crosses.
    for (std::size_t i = 0; i < data.readings.size(); ++i) {
        const QPointF p(x(data.readings[i].a), y(data.readings[i].rhoApparent));
        const bool flagged = i < data.flagged.size() && data.flagged[i];
        if (flagged) {
            painter.setPen(QPen(QColor(176, 0, 32), 2 * u));
            painter.drawLine(p + QPointF(-4 * u, -4 * u), p + QPointF(4 * u, 4 * u));
            painter.drawLine(p + QPointF(-4 * u, 4 * u), p + QPointF(4 * u, -4 * u));
        } else {
            painter.setPen(QPen(Qt::black, 1.5 * u));
            painter.setBrush(Qt::white);
            painter.drawEllipse(p, 3.5 * u, 3.5 * u);
        }
    }

    // The layers: each resistivity, and each upper layer's thickness.
    if (data.model) {
        const QRectF diagram(plot.right() + 12 * u, plot.top(), diagramWidth, plot.height());
        const std::size_t layers = data.model->rho.size();
        // The upper layers share the top 70 %, the last one the rest; a
        // diagram, not to scale.
        const double upper = layers > 1 ? diagram.height() * 0.7 / static_cast<double>(layers - 1) : 0;
        const auto number = [&](double value, int digits) {
            return QString::fromStdString(core::DigitsText(value, digits, format));
        };
        painter.setPen(QPen(Qt::black, u));
        for (std::size_t i = 0; i < layers; ++i) {
            const double top = diagram.top() + upper * static_cast<double>(i);
            const double height = i + 1 < layers ? upper : diagram.bottom() - top;
            const QRectF box(diagram.left(), top, diagram.width(), height);
            const int shade = 222 - static_cast<int>(i) * 42 / std::max<int>(1, static_cast<int>(layers) - 1);
            painter.setBrush(QColor(shade, shade - 22, shade - 62));
            painter.drawRect(box);
            QString text = QStringLiteral("ρ%1 %2 Ω·m").arg(i + 1).arg(number(data.model->rho[i], 0));
            if (i < data.model->thickness.size())
                text += QStringLiteral("\nh%1 %2 m").arg(i + 1).arg(number(data.model->thickness[i], 2));
            painter.drawText(box.adjusted(3 * u, 3 * u, -3 * u, -3 * u), Qt::AlignCenter | Qt::TextWordWrap, text);
        }
    }
    painter.restore();
}

