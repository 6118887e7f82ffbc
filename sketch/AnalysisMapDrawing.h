#pragma once
// The numerical analysis as pictures, on any paint device, so the dialog
// and the report show the same: a colour map over the yard of the touch
// voltage, the step voltage or the surface potential, with the layout's
// metal and fence lines on it, the tolerable voltage as a contour line, the worst point
// marked and a colour scale in volts; and a profile along the diagonal.

#include "GroundingAnalysis.h"
#include "NumberText.h"

#include <QRectF>

#include <vector>

class QPainter;

enum class MapQuantity { Touch, Step, Surface };

struct AnalysisPicture {
    const core::AnalysisResult* result = nullptr;
    core::GridLayout layout;
    double tolerableTouch = 0;  // V
    double tolerableStep = 0;   // V
    core::NumberFormat format;
};

// The raster a quantity is drawn from, and its name with its unit.
const core::SurfaceRaster& MapRaster(const core::AnalysisResult& result, MapQuantity quantity);
const char* MapQuantityName(MapQuantity quantity);

void DrawAnalysisMap(QPainter& painter, const QRectF& area, const AnalysisPicture& picture, MapQuantity quantity);

// The quantity along the diagonal of the box round the grid's conductors,
// from its lower left corner to the opposite one, with the tolerable voltage as a dashed line.
void DrawAnalysisProfile(QPainter& painter, const QRectF& area, const AnalysisPicture& picture, MapQuantity quantity);

// The raster's value at (x, y), m, between its points; NaN outside.
double RasterValueAt(const core::SurfaceRaster& raster, double x, double y);

// Where the raster crosses `level`, as segments in metres (marching squares).
std::vector<std::pair<core::SurfacePoint, core::SurfacePoint>> RasterContour(const core::SurfaceRaster& raster,
                                                                            double level);
