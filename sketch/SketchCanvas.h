#pragma once
// The grid view's sketch surface: a bitmap, drawn on pixel for pixel the
// way a classic desktop canvas does; a wide pen is centred on the line.
// The sketch needs horizontal and vertical lines only, and draws no others.

#include "SketchSurface.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

class SketchCanvas : public SketchSurface {
public:
    explicit SketchCanvas(QSize size);

    const QImage& Image() const { return image_; }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }

    void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void Text(int x, int y, int angle, int pixelHeight, const QString& face, const QString& text) override;

private:
    void fillClipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     const QColor& colour);
    void penSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

    QImage image_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};
