#pragma once
// What the grid sketch draws on: a surface of a size in pixels with a pen
// (colour, width), a fill colour and a current position, drawn on the way a
// classic desktop canvas does. The grid view's picture is a bitmap.

#include <QColor>
#include <QString>

#include <cstdint>

class SketchSurface {
public:
    virtual ~SketchSurface() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    void SetFillColour(const QColor& colour) { fill_ = colour; }
    void SetPenColour(const QColor& colour) { pen_ = colour; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    QColor PenColour() const { return pen_; }
    int PenWidth() const { return penWidth_; }
    // A rectangle filled with the fill colour and outlined with the pen.
    virtual void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) = 0;
    virtual void MoveTo(std::int64_t x, std::int64_t y) = 0;
    // A line from the current position up to, but not including, (x, y),
    // which becomes the current position.
    virtual void LineTo(std::int64_t x, std::int64_t y) = 0;
    // Text whose box has its top-left corner at (x, y), turned `angle`
    // degrees counter-clockwise about that corner, in the pen colour on a
    // transparent background.
    virtual void Text(int x, int y, int angle, int pixelHeight, const QString& face, const QString& text) = 0;

protected:
    QColor pen_{Qt::black};
    int penWidth_ = 1;
    QColor fill_{Qt::white};
};
