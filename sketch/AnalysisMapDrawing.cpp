#include "AnalysisMapDrawing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

struct Stop {
    double at;
    QColor colour;
};
// Cool to hot, legible in print and to most colour-blind readers.
const std::array<Stop, 5> kRamp{{{0, QColor(49, 54, 149)},
                                 {0.25, QColor(69, 117, 180)},
                                 {0.5, QColor(254, 224, 144)},
                                 {0.75, QColor(244, 109, 67)},
                                 {1, QColor(165, 0, 38)}}};

QColor rampColour(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    for (std::size_t k = 1; k < kRamp.size(); ++k) {
        if (t <= kRamp[k].at) {
            const double u = (t - kRamp[k - 1].at) / (kRamp[k].at - kRamp[k - 1].at);
            const QColor& a = kRamp[k - 1].colour;
            const QColor& b = kRamp[k].colour;
            return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * u),
                                    static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * u),
                                    static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * u));
        }
    }
    return kRamp.back().colour;
}

struct Range {
    double low = 0, high = 1;
};

// A step in the 1-2-5 series that divides `span` into about `parts`.
double roundStep(double span, int parts)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / parts;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * decade >= raw)
            return m * decade;
    }
    return 10 * decade;
}

double rasterHighest(const core::SurfaceRaster& r)
{
    double high = 0;
    for (const double v : r.values) {
        if (std::isfinite(v))
            high = std::max(high, v);
    }
    return high;
}

// From 0 V, so colours mean the same volts on every design, to at least
// the limit: a yard that passes everywhere never looks all red.
Range scaleOf(const core::SurfaceRaster& r, double limit)
{
    const double high = std::max(rasterHighest(r), limit);
    return {0, high > 0 ? high : 1};
}

QString volts(double v, const core::NumberFormat& format, int digits = 0)
{
    return QString::fromStdString(core::DigitsText(v, digits, format));
}

QString metres(double m, const core::NumberFormat& format)
{
    const double whole = std::round(m);
    return QString::fromStdString(core::DigitsText(m, std::abs(m - whole) < 1e-9 ? 0 : 1, format));
}

// Metres of the yard onto the page: x across the width to the right, y
// along the length upwards, origin at the grid's lower left corner, as the
// plan and the DXF drawing have them.
class YardToPage {
public:
    YardToPage(const core::SurfaceRaster& r, const QRectF& area)
        : x0_(r.x0), y1_(r.y0 + (r.ny - 1) * r.step), extentX_((r.nx - 1) * r.step), extentY_((r.ny - 1) * r.step)
    {
        scale_ = std::min(area.width() / extentX_, area.height() / extentY_);
        origin_ = QPointF(area.left() + (area.width() - extentX_ * scale_) / 2, area.top());
    }
    QPointF operator()(double x, double y) const { return origin_ + QPointF((x - x0_) * scale_, (y1_ - y) * scale_); }
    QRectF Box() const { return {origin_, QSizeF(extentX_ * scale_, extentY_ * scale_)}; }
    double Scale() const { return scale_; }

private:
    double x0_, y1_, extentX_, extentY_;
    double scale_ = 1;
    QPointF origin_;
};

double tolerableFor(const AnalysisPicture& p, MapQuantity q)
{
    return q == MapQuantity::Touch ? p.tolerableTouch : q == MapQuantity::Step ? p.tolerableStep : 0;
}

}  // namespace

const core::SurfaceRaster& MapRaster(const core::AnalysisResult& result, MapQuantity quantity)
{
    switch (quantity) {
        case MapQuantity::Touch: return result.touch;
        case MapQuantity::Step: return result.step;
        case MapQuantity::Surface: break;
    }
    return result.surface;
}

const char* MapQuantityName(MapQuantity quantity)
{
    switch (quantity) {
        case MapQuantity::Touch: return "Tensión de contacto";
        case MapQuantity::Step: return "Tensión de paso";
        case MapQuantity::Surface: break;
    }
    return "Potencial de superficie";
}

double RasterValueAt(const core::SurfaceRaster& r, double x, double y)
{
    const double fx = (x - r.x0) / r.step;
    const double fy = (y - r.y0) / r.step;
    if (r.nx < 2 || r.ny < 2 || fx < -1e-9 || fy < -1e-9 || fx > r.nx - 1 + 1e-9 || fy > r.ny - 1 + 1e-9)
        return std::numeric_limits<double>::quiet_NaN();
    const int i = std::clamp(static_cast<int>(std::floor(fx)), 0, r.nx - 2);
    const int j = std::clamp(static_cast<int>(std::floor(fy)), 0, r.ny - 2);
    const double tx = fx - i;
    const double ty = fy - j;
    return (r.At(i, j) * (1 - tx) + r.At(i + 1, j) * tx) * (1 - ty) +
           (r.At(i, j + 1) * (1 - tx) + r.At(i + 1, j + 1) * tx) * ty;
}

std::vector<std::pair<core::SurfacePoint, core::SurfacePoint>> RasterContour(const core::SurfaceRaster& r, double level)
{
    std::vector<std::pair<core::SurfacePoint, core::SurfacePoint>> segments;
    for (int j = 0; j + 1 < r.ny; ++j) {
        for (int i = 0; i + 1 < r.nx; ++i) {
            // The cell's corners anticlockwise, and where each edge crosses.
            const std::array<std::pair<int, int>, 4> corners{{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
            std::vector<core::SurfacePoint> crossings;
            for (int e = 0; e < 4; ++e) {
                const auto [ia, ja] = corners[static_cast<std::size_t>(e)];
                const auto [ib, jb] = corners[static_cast<std::size_t>((e + 1) % 4)];
                const double va = r.At(ia, ja) - level;
                const double vb = r.At(ib, jb) - level;
                if (!std::isfinite(va) || !std::isfinite(vb) || (va < 0) == (vb < 0))
                    continue;
                const double t = va / (va - vb);
                const core::SurfacePoint a = r.Point(ia, ja);
                const core::SurfacePoint b = r.Point(ib, jb);
                crossings.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
                segments.emplace_back(crossings[k], crossings[k + 1]);
        }
    }
    return segments;
}

namespace {

// Ticks at round metres on the map's left and lower edges, the origin
// (the grid's lower left corner) marked, and the axes named.
void drawAxes(QPainter& painter, const YardToPage& page, const core::SurfaceRaster& r, double u,
              const core::NumberFormat& format)
{
    const QFontMetricsF metrics(painter.font());
    const QRectF box = page.Box();
    const double x1 = r.x0 + (r.nx - 1) * r.step;
    const double y1 = r.y0 + (r.ny - 1) * r.step;
    // Labels at least three label widths apart.
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("-0000"));
    const double step = roundStep(std::max(x1 - r.x0, y1 - r.y0),
                                  std::max(2, static_cast<int>(std::max(box.width(), box.height()) / (3 * labelWidth))));
    painter.setPen(QPen(Qt::black, 0.8 * u));
    painter.drawRect(box);
    for (double x = std::ceil(r.x0 / step) * step; x <= x1 + 1e-9; x += step) {
        const QPointF p = page(x, r.y0);
        painter.drawLine(QPointF(p.x(), box.bottom()), QPointF(p.x(), box.bottom() + 3 * u));
        painter.drawText(QRectF(p.x() - labelWidth, box.bottom() + 3 * u, 2 * labelWidth, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, metres(x, format));
    }
    for (double y = std::ceil(r.y0 / step) * step; y <= y1 + 1e-9; y += step) {
        const QPointF p = page(r.x0, y);
        painter.drawLine(QPointF(box.left(), p.y()), QPointF(box.left() - 3 * u, p.y()));
        painter.drawText(QRectF(box.left() - 4 * u - labelWidth, p.y() - metrics.height() / 2, labelWidth,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, metres(y, format));
    }
    painter.drawText(QRectF(box.left(), box.bottom() + 3 * u + metrics.height(), box.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("x (m), a lo ancho"));
    painter.save();
    painter.translate(box.left() - 6 * u - labelWidth - metrics.height() / 2, box.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-box.height() / 2, -metrics.height() / 2, box.height(), metrics.height()),
                     Qt::AlignCenter, QStringLiteral("y (m), a lo largo"));
    painter.restore();
    // The origin: a small square on the grid's corner.
    const QPointF origin = page(0, 0);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(origin - QPointF(2 * u, 2 * u), QSizeF(4 * u, 4 * u)));
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

void DrawAnalysisMap(QPainter& painter, const QRectF& area, const AnalysisPicture& picture, MapQuantity quantity)
{
    if (!picture.result)
        return;
    const core::SurfaceRaster& raster = MapRaster(*picture.result, quantity);
    if (raster.nx < 2 || raster.ny < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    // Marks and lines in step with the text, on a screen or a page.
    const double u = metrics.height() / 14;
    QFont bold = painter.font();
    bold.setBold(true);
    const double scaleWidth = QFontMetricsF(bold).horizontalAdvance(QStringLiteral("GPR 000.000,0 V")) + 16 * u;
    const double axisLeft = metrics.horizontalAdvance(QStringLiteral("-0000")) + metrics.height() + 10 * u;
    const double axisBelow = 2 * metrics.height() + 6 * u;
    const QRectF mapArea(area.left() + axisLeft, area.top() + metrics.height() / 2,
                         area.width() - scaleWidth - axisLeft, area.height() - axisBelow - metrics.height() / 2);
    const YardToPage page(raster, mapArea);
    // The potential's scale reaches the GPR, the voltages' their limit.
    const double tolerable = tolerableFor(picture, quantity);
    const double marked = quantity == MapQuantity::Surface ? picture.result->gpr : tolerable;
    const Range range = scaleOf(raster, marked);

    // The colours, one pixel per raster point, smoothed onto the page.
    QImage image(raster.nx, raster.ny, QImage::Format_ARGB32);
    for (int j = 0; j < raster.ny; ++j) {
        for (int i = 0; i < raster.nx; ++i) {
            const double v = raster.At(i, j);
            image.setPixelColor(i, raster.ny - 1 - j,
                                std::isfinite(v) ? rampColour((v - range.low) / (range.high - range.low))
                                                 : QColor(Qt::transparent));
        }
    }
    const QRectF box = page.Box();
    const double half = page.Scale() * raster.step / 2;
    painter.save();
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box.adjusted(-half, -half, half, half), image);
    painter.restore();

    // The metal where it is: the grid's dark, separate metal grey, fence
    // lines dashed over it.
    const core::GridLayout& layout = picture.layout;
    const auto conductors = [&](const std::vector<core::LayoutConductor>& all) {
        for (const core::LayoutConductor& c : all)
            painter.drawLine(page(c.a.x, c.a.y), page(c.b.x, c.b.y));
    };
    const auto rods = [&](const std::vector<core::LayoutRod>& all) {
        for (const core::LayoutRod& rod : all)
            painter.drawEllipse(page(rod.at.x, rod.at.y), 2.5 * u, 2.5 * u);
    };
    painter.setPen(QPen(QColor(20, 20, 20), 1.2 * u));
    conductors(layout.conductors);
    painter.setBrush(Qt::white);
    rods(layout.rods);
    painter.setBrush(Qt::NoBrush);
    if (!layout.separate.empty() || !layout.fences.empty()) {
        // Metal beyond this map's raster (a fence past the touch map) is cut
        // at its edge rather than drawn over the axes.
        painter.save();
        painter.setClipRect(box.adjusted(-3 * u, -3 * u, 3 * u, 3 * u));
        painter.setPen(QPen(QColor(90, 90, 90), 1.2 * u));
        for (const core::MetalGroup& g : layout.separate)
            conductors(g.conductors);
        painter.setBrush(QColor(90, 90, 90));
        for (const core::MetalGroup& g : layout.separate)
            rods(g.rods);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1.6 * u, Qt::DashDotLine));
        for (const core::FenceLine& f : layout.fences)
            painter.drawLine(page(f.a.x, f.a.y), page(f.b.x, f.b.y));
        painter.restore();
    }

    // The tolerable voltage as a contour, and the worst point.
    if (tolerable > 0) {
        painter.setPen(QPen(Qt::white, 2.4 * u, Qt::SolidLine, Qt::RoundCap));
        const auto contour = RasterContour(raster, tolerable);
        for (const auto& [a, b] : contour)
            painter.drawLine(page(a.x, a.y), page(b.x, b.y));
        painter.setPen(QPen(Qt::black, 1.2 * u, Qt::DashLine, Qt::RoundCap));
        for (const auto& [a, b] : contour)
            painter.drawLine(page(a.x, a.y), page(b.x, b.y));
    }
    if (quantity != MapQuantity::Surface) {
        const core::SurfacePoint worst =
            quantity == MapQuantity::Touch ? picture.result->touchMaxAt : picture.result->stepMaxAt;
        const double value = quantity == MapQuantity::Touch ? picture.result->touchMax : picture.result->stepMax;
        const QPointF at = page(worst.x, worst.y);
        painter.setPen(QPen(Qt::black, 1.6 * u));
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, 4.5 * u, 4.5 * u);
        painter.drawLine(at - QPointF(7 * u, 0), at + QPointF(7 * u, 0));
        painter.drawLine(at - QPointF(0, 7 * u), at + QPointF(0, 7 * u));
        const QString text = QStringLiteral("máx. ") + volts(value, picture.format, 1) + QStringLiteral(" V");
        QRectF label = metrics.boundingRect(text).adjusted(-3 * u, -u, 3 * u, u);
        label.moveTopLeft(at + QPointF(8 * u, 4 * u));
        if (label.right() > mapArea.right())
            label.moveRight(at.x() - 8 * u);
        if (label.bottom() > mapArea.bottom())
            label.moveBottom(at.y() - 4 * u);
        painter.fillRect(label, QColor(255, 255, 255, 220));
        painter.drawText(label, Qt::AlignCenter, text);
        painter.setBrush(Qt::NoBrush);
    }
    drawAxes(painter, page, raster, u, picture.format);

    // The colour scale from 0 V, ticks at round volts, and the limit (or
    // the GPR) marked on it.
    const QRectF bar(area.right() - scaleWidth + 8 * u, box.top(), 12 * u, std::max(box.height(), 40 * u));
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    for (const Stop& stop : kRamp)
        gradient.setColorAt(stop.at, stop.colour);
    painter.fillRect(bar, gradient);
    painter.setPen(QPen(Qt::black, 0.8 * u));
    painter.drawRect(bar);
    const auto barY = [&](double v) { return bar.bottom() - bar.height() * (v - range.low) / (range.high - range.low); };
    const double tick = roundStep(range.high - range.low, std::max(2, static_cast<int>(bar.height() / (2.5 * metrics.height()))));
    const double markY = marked > 0 ? barY(marked) : -1e9;
    for (double v = range.low; v <= range.high + 1e-9 * range.high; v += tick) {
        const double y = barY(v);
        painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 3 * u, y));
        if (std::abs(y - markY) < metrics.height())
            continue;  // the marked voltage's label stands there
        painter.drawText(QRectF(bar.right() + 4 * u, y - metrics.height() / 2, scaleWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, volts(v, picture.format) + QStringLiteral(" V"));
    }
    if (marked > 0) {
        painter.setPen(QPen(Qt::black, 1.6 * u));
        painter.drawLine(QPointF(bar.left() - 3 * u, markY), QPointF(bar.right() + 4 * u, markY));
        painter.setFont(bold);
        const QString what = quantity == MapQuantity::Surface ? QStringLiteral("GPR ") : QStringLiteral("lím. ");
        painter.drawText(QRectF(bar.right() + 4 * u, markY - metrics.height() / 2, scaleWidth, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, what + volts(marked, picture.format, 1) + QStringLiteral(" V"));
    }
    painter.restore();
}

namespace {

// The dashed line of a profile: the tolerable voltage, or the GPR that
// the surface potential reaches over the metal.
double profileLimit(const AnalysisPicture& p, MapQuantity q)
{
    return q == MapQuantity::Surface ? p.result->gpr : tolerableFor(p, q);
}

struct GridBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// The box round the grid's conductors, which the profile crosses.
GridBox gridBox(const core::GridLayout& layout)
{
    GridBox box;
    bool first = true;
    for (const core::LayoutConductor& c : layout.conductors) {
        for (const core::LayoutPoint& p : {c.a, c.b}) {
            box = first ? GridBox{p.x, p.x, p.y, p.y}
                        : GridBox{std::min(box.x0, p.x), std::max(box.x1, p.x), std::min(box.y0, p.y),
                                  std::max(box.y1, p.y)};
            first = false;
        }
    }
    return box;
}

}  // namespace

void DrawAnalysisProfile(QPainter& painter, const QRectF& area, const AnalysisPicture& picture, MapQuantity quantity)
{
    if (!picture.result)
        return;
    const core::SurfaceRaster& raster = MapRaster(*picture.result, quantity);
    const GridBox g = gridBox(picture.layout);
    const double length = std::hypot(g.x1 - g.x0, g.y1 - g.y0);
    if (raster.nx < 2 || raster.ny < 2 || !(length > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const double u = metrics.height() / 14;
    const double label = metrics.horizontalAdvance(QStringLiteral("000,0 m"));
    const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("000.000 V")) + 6 * u, metrics.height() / 2,
                                      -label / 2, -(metrics.height() * 2 + 6 * u));
    constexpr int kSamples = 240;
    std::vector<QPointF> samples;  // (m along the diagonal, V)
    double top = profileLimit(picture, quantity);
    for (int k = 0; k <= kSamples; ++k) {
        const double s = static_cast<double>(k) / kSamples;
        const double v = RasterValueAt(raster, g.x0 + (g.x1 - g.x0) * s, g.y0 + (g.y1 - g.y0) * s);
        if (std::isfinite(v)) {
            samples.emplace_back(length * s, v);
            top = std::max(top, v);
        }
    }
    // Round volts on the axis, its top one step above the highest of the
    // curve and its limit.
    const double tick = roundStep(top > 0 ? top : 1, 4);
    top = (std::floor((top > 0 ? top : 0) / tick) + 1) * tick;
    const auto at = [&](double metres, double value) {
        return QPointF(plot.left() + plot.width() * metres / length, plot.bottom() - plot.height() * value / top);
    };
    painter.setPen(QPen(Qt::black, 0.8 * u));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (double v = 0; v <= top + 1e-9 * top; v += tick) {
        const QPointF p = at(0, v);
        painter.drawLine(p, p - QPointF(3 * u, 0));
        painter.drawText(QRectF(area.left(), p.y() - metrics.height() / 2, plot.left() - area.left() - 5 * u,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, volts(v, picture.format) + QStringLiteral(" V"));
    }
    for (int k = 0; k <= 4; ++k) {
        const double m = length * k / 4;
        const QPointF q = at(m, 0);
        painter.drawLine(q, q + QPointF(0, 3 * u));
        painter.drawText(QRectF(q.x() - label, q.y() + 3 * u, 2 * label, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(core::DigitsText(m, 1, picture.format)) + QStringLiteral(" m"));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + metrics.height() + 4 * u, plot.width(), metrics.height()),
                     Qt::AlignHCenter, QStringLiteral("Distancia por la diagonal desde la esquina (0, 0)"));
    const double tolerable = profileLimit(picture, quantity);
    if (tolerable > 0) {
        painter.setPen(QPen(QColor(165, 0, 38), 1.2 * u, Qt::DashLine));
        painter.drawLine(at(0, tolerable), at(length, tolerable));
    }
    QPainterPath path;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const QPointF p = at(samples[k].x(), samples[k].y());
        if (k == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setPen(QPen(QColor(49, 54, 149), 1.6 * u));
    painter.drawPath(path);
    painter.restore();
}
