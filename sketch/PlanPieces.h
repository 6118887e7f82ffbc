#pragma once
// The pieces both plans are laid out from, the rectangle's and a layout's:
// the bands round the grid, texts measured without a screen, labels placed
// clear of each other, dimension lines, and the foot with the scale bar and
// the legend.

#include "GridPlan.h"

#include <QFont>
#include <QFontMetricsF>

#include <cstdint>
#include <vector>

namespace plan {

// Bands around the grid for its dimensions (mm): the overall width above,
// the overall length on the left, one spacing and the count of each group
// below and on the right, the scale bar and the legend at the foot.
constexpr qreal kTop = 14;
constexpr qreal kLeft = 14;
constexpr qreal kRight = 24;
constexpr qreal kBottom = 20;
constexpr qreal kFoot = 16;
constexpr qreal kDimensionGap = 7;  // from the grid to an overall dimension line
constexpr qreal kSpacingGap = 6;    // from the grid to a spacing dimension line
constexpr qreal kLabelGap = 0.8;    // between a dimension line and its value
constexpr std::int32_t kMostLinesDrawn = 2000;

// Texts measured at a large pixel size, so their proportions do not depend
// on any screen; scaled to the plan's text height.
class TextMeasure {
public:
    explicit TextMeasure(const QString& family, qreal widening = 1) : font_(family), widening_(widening)
    {
        font_.setPixelSize(kPixels);
        font_.setStyleHint(QFont::SansSerif);
    }

    QSizeF Size(const QString& text) const
    {
        const QFontMetricsF metrics(font_);
        const qreal perPixel = kPlanTextMm / kPixels;
        // A little room either side, so neighbouring texts never touch.
        return {metrics.horizontalAdvance(text) * perPixel * widening_ + 1.0, metrics.height() * perPixel + 0.4};
    }

private:
    static constexpr int kPixels = 200;
    QFont font_;
    qreal widening_;
};

QString metresText(double metres, const core::NumberFormat& format);

// Places `label` at the first free spot: its own centre, then slid along
// its band (`slide`, a unit direction) either way, then one band further
// out (`outward`), within the drawing.
void place(PlanLabel& label, QPointF slide, QPointF outward, const QSizeF& area, std::vector<QRectF>& taken);

PlanLabel makeLabel(const TextMeasure& measure, const QString& text, QPointF centre, bool vertical);

// Both ends of a dimension line at `offset` from the measured edge, with
// extension lines from near the edge to just past the line.
PlanDimension horizontalDimension(qreal x1, qreal x2, qreal edgeY, qreal lineY, PlanLabel label);
PlanDimension verticalDimension(qreal y1, qreal y2, qreal edgeX, qreal lineX, PlanLabel label);

// The grid's overall width above it and its length on its left, each a
// dimension whose value is placed clear of `taken`.
void overallDimensions(GridPlan& plan, const TextMeasure& measure, double width, double height,
                       const core::NumberFormat& format, QSizeF areaMm, std::vector<QRectF>& taken);

// The foot: the scale bar with its ends' values and the scale on the left,
// the legend on the right (a layout's separate metal and fence lines too).
void layFoot(GridPlan& plan, const TextMeasure& measure, QSizeF areaMm, double mmPerMetre, const PlanLegend& legendTexts,
             const core::NumberFormat& format, std::vector<QRectF>& taken);

}  // namespace plan
