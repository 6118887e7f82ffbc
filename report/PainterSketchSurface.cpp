#include "PainterSketchSurface.h"

#include <QFont>
#include <QFontMetricsF>

PainterSketchSurface::PainterSketchSurface(QPainter& painter, const QRectF& box, QSize size)
    : painter_(painter), size_(size)
{
    painter_.save();
    painter_.setClipRect(box);
    painter_.translate(box.topLeft());
    painter_.scale(box.width() / size.width(), box.height() / size.height());
    painter_.setRenderHint(QPainter::Antialiasing, true);
}

PainterSketchSurface::~PainterSketchSurface() { painter_.restore(); }

QPen PainterSketchSurface::pen() const
{
    QPen pen(pen_, penWidth_);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PainterSketchSurface::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    // Pen centred on the edges of the rectangle's last pixels, as on the bitmap.
    const QRectF r(QPointF(left + 0.5, top + 0.5), QPointF(right - 0.5, bottom - 0.5));
    painter_.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), fill_);
    painter_.setPen(pen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r);
}

void PainterSketchSurface::MoveTo(std::int64_t x, std::int64_t y) { at_ = QPointF(x + 0.5, y + 0.5); }

void PainterSketchSurface::LineTo(std::int64_t x, std::int64_t y)
{
    const QPointF to(x + 0.5, y + 0.5);
    painter_.setPen(pen());
    painter_.drawLine(at_, to);
    at_ = to;
}

void PainterSketchSurface::Text(int x, int y, int angle, int pixelHeight, const QString& face, const QString& text)
{
    QFont font(face);
    font.setPixelSize(pixelHeight);
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-angle);
    painter_.setFont(font);
    painter_.setPen(pen_);
    // The painter's own metrics: on a page the sketch's pixels are scaled.
    painter_.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
    painter_.restore();
}
