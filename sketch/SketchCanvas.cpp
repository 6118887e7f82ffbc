#include "SketchCanvas.h"

#include <QPainter>

#include <algorithm>

SketchCanvas::SketchCanvas(QSize size) : image_(size, QImage::Format_RGB32) { image_.fill(Qt::white); }

void SketchCanvas::fillClipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                               const QColor& colour)
{
    // [left, right) x [top, bottom), clipped to the bitmap.
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, image_.width());
    bottom = std::min<std::int64_t>(bottom, image_.height());
    if (left >= right || top >= bottom)
        return;
    const QRgb rgb = colour.rgb();
    for (auto y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
        std::fill(line + left, line + right, rgb);
    }
}

// The pixels of a pen stroke along a horizontal or vertical segment from
// (x0, y0) up to and including (x1, y1), the pen centred across it.
void SketchCanvas::penSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const std::int64_t before = penWidth_ / 2;
    const std::int64_t after = (penWidth_ - 1) / 2;
    if (x0 == x1)
        fillClipped(x0 - before, std::min(y0, y1), x0 + after + 1, std::max(y0, y1) + 1, pen_);
    else
        fillClipped(std::min(x0, x1), y0 - before, std::max(x0, x1) + 1, y0 + after + 1, pen_);
}

void SketchCanvas::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    fillClipped(left, top, right, bottom, fill_);
    if (right - left < 1 || bottom - top < 1)
        return;
    penSegment(left, top, right - 1, top);
    penSegment(left, bottom - 1, right - 1, bottom - 1);
    penSegment(left, top, left, bottom - 1);
    penSegment(right - 1, top, right - 1, bottom - 1);
}

void SketchCanvas::MoveTo(std::int64_t x, std::int64_t y)
{
    x_ = x;
    y_ = y;
}

void SketchCanvas::LineTo(std::int64_t x, std::int64_t y)
{
    if (x == x_ && y != y_)
        penSegment(x_, y_, x, y > y_ ? y - 1 : y + 1);
    else if (y == y_ && x != x_)
        penSegment(x_, y_, x > x_ ? x - 1 : x + 1, y);
    else
        Q_ASSERT_X(x == x_ && y == y_, "SketchCanvas::LineTo", "only horizontal and vertical lines");
    MoveTo(x, y);
}

void SketchCanvas::Text(int x, int y, int angle, int pixelHeight, const QString& face, const QString& text)
{
    QFont font(face);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferOutline);
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(pen_);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(x, y);
    painter.rotate(-angle);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
}
