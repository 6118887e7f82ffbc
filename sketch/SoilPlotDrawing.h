#pragma once
// The readings and the fitted model's curve on log-log axes (apparent
// resistivity against spacing), with a small diagram of the layers; drawn
// on any paint device, so the dialog and a report show the same plot.

#include "NumberText.h"
#include "SoilFit.h"
#include "WennerModel.h"

#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

struct SoilPlotData {
    std::vector<core::WennerReading> readings;
    std::vector<bool> flagged;  // per reading, far off the curve
    std::optional<core::LayeredSoil> model;  // two or more layers
};

// The numbers of the layer diagram are written in `format`.
void DrawSoilPlot(QPainter& painter, const QRectF& area, const SoilPlotData& data, const core::NumberFormat& format);
