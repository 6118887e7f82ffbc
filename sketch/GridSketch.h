#pragma once
// The ruled plan of the grid: width across, length down, rulers every 2 m
// along the top and left edges, conductors as red lines from the rulers'
// zero point. Faults of the arithmetic stop the drawing where they arise.

#include "GridGeometry.h"

#include <QSize>
#include <QString>

#include <cstdint>

class SketchSurface;

// The grid view's picture, whose size sets the sketch's scale.
inline constexpr QSize kSketchSize(425, 433);

// Draws the sketch onto `canvas`; NMarcas receives the ruler interval count.
void DrawGridSketch(SketchSurface& canvas, const core::GridGeometry& grid, std::int32_t& NMarcas);

// One text in a font made for it; an empty text draws nothing.
void TextoRotado(int x, int y, int angle, int size, const QString& face, const QString& text, SketchSurface& canvas);
