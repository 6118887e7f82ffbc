#pragma once
// The drawing surface of the grid sketch: a bitmap with a pen (colour,
// width), a fill colour and a current position, drawn on the way a classic
// desktop canvas does: a line runs from the current position up to, but not
// including, its end point, which becomes the current position; a wide pen
// is centred on the line; a rectangle is filled and outlined with the pen.
// The sketch needs horizontal and vertical lines only, and draws no others.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

class SketchCanvas {
public:
    explicit SketchCanvas(QSize size);

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    void SetFillColour(const QColor& colour) { fill_ = colour; }
    void SetPenColour(const QColor& colour) { pen_ = colour; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    QColor PenColour() const { return pen_; }
    int PenWidth() const { return penWidth_; }

    void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void MoveTo(std::int64_t x, std::int64_t y);
    void LineTo(std::int64_t x, std::int64_t y);
    // Text whose box has its top-left corner at (x, y), turned `angle`
    // degrees counter-clockwise about that corner, drawn in the pen colour
    // on a transparent background.
    void Text(int x, int y, int angle, int pixelHeight, const QString& face, const QString& text);

private:
    void fillClipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     const QColor& colour);
    void penSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

    QImage image_;
    QColor pen_{Qt::black};
    int penWidth_ = 1;
    QColor fill_{Qt::white};
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};
