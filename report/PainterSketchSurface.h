#pragma once
// The grid sketch as vector lines on a page: the sketch's pixel grid is
// mapped onto a box of the page, so the report shows the same lines, ticks
// and numbers as the grid view, at a scale that fits.

#include "SketchSurface.h"

#include <QPainter>
#include <QRectF>
#include <QSize>

class PainterSketchSurface : public SketchSurface {
public:
    // `box` on the painter's device receives the `size`-pixel sketch.
    PainterSketchSurface(QPainter& painter, const QRectF& box, QSize size);
    ~PainterSketchSurface() override;

    int Width() const override { return size_.width(); }
    int Height() const override { return size_.height(); }
    void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void Text(int x, int y, int angle, int pixelHeight, const QString& face, const QString& text) override;

private:
    QPen pen() const;

    QPainter& painter_;
    QSize size_;
    QPointF at_;
};
