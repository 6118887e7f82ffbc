#pragma once
// The grid's plan as a signed report draws it: the conductors where the
// calculation puts them, at a true and stated scale, with dimension lines,
// the count of each group, a scale bar and a legend. Computed as plain
// geometry (millimetres on the drawing, conductors also in metres) without
// a painter, so it is checked without pixels; a painter only draws it.
//
// The width to the right and the length upwards, from the grid's lower
// left corner, as CAD, the analysis's maps and coordinates have them. The
// width group's conductors run the grid's length and are
// spread evenly across its width; the length group's run its width and are
// spread evenly along its length.

#include "GridGeometry.h"
#include "GridLayout.h"
#include "GridRods.h"
#include "NumberText.h"
#include "SafetyCheck.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A text on the plan, centred on `centre`; a vertical one reads upwards.
struct PlanLabel {
    QString text;
    QPointF centre;  // mm
    QSizeF size;     // mm, along and across its line of text
    bool vertical = false;
    // Read from its box's left edge: a legend text beside its sample.
    bool fromLeft = false;

    QRectF Box() const;  // mm, on the drawing
};

// A dimension: the line with its arrows, the two extension lines from the
// measured points, and the value.
struct PlanDimension {
    QLineF line;  // mm
    QLineF extensionA;
    QLineF extensionB;
    PlanLabel label;
};

struct GridPlan {
    QSizeF area;            // mm, the whole drawing
    std::int64_t scale = 0;  // 1:scale; 0 when the grid cannot be drawn
    QRectF grid;             // mm, the grid's outline
    // Conductor lines in metres from the grid's lower left corner (x across
    // the width, y up the length), and on the drawing.
    std::vector<QLineF> conductorsMetres;
    std::vector<QLineF> conductors;  // mm
    qreal conductorPenMm = 0.35;     // thinner when the lines are close
    std::vector<PlanDimension> dimensions;
    std::vector<PlanLabel> labels;  // group counts, scale, legend and scale bar texts
    QLineF scaleBar;                // mm
    double scaleBarMetres = 0;
    double scaleTickMetres = 0;
    std::vector<QLineF> scaleTicks;  // mm
    QLineF legendSample;             // mm, a conductor's red line beside its legend text
    // Rods, as small circles at their crossings, and the circle beside
    // their legend text (none without rods).
    std::vector<QPointF> rods;  // mm, centres
    qreal rodRadiusMm = 0.9;
    std::optional<QPointF> rodLegendSample;
    // A layout's: where it is in its own metres (the drawing's lower left
    // corner), its outline, its separate metal and its fence lines, each in
    // metres and on the drawing, with their legend samples.
    QPointF originMetres;
    std::vector<QPointF> outline;  // mm; none for the rectangle, whose outline is `grid`
    std::vector<QLineF> separateMetres, separate;
    std::vector<QPointF> separateRodsMetres, separateRods;
    std::vector<QLineF> fencesMetres, fences;
    std::optional<QLineF> separateLegendSample, fenceLegendSample;
    std::vector<QPointF> rodsMetres;  // a layout's rods, where they stand
    QString scaleText;               // "Escala 1:200"
    std::vector<QString> notes;      // the depth, and why a group is not drawn

    // Every text on the drawing, dimension values included.
    std::vector<PlanLabel> AllLabels() const;
};

// The text's height on paper, mm.
inline constexpr qreal kPlanTextMm = 2.8;

// The standard ratio 1, 2, 2.5 or 5 x 10^k (at least 1) that is the
// smallest not below `ratio`.
std::int64_t StandardScale(double ratio);

// The 1-2-5 length of a scale bar between `minMm` and `maxMm` on paper at
// 1:scale, metres, and its tick step.
struct ScaleBarSteps {
    double metres = 0;
    double tick = 0;
};
ScaleBarSteps ChooseScaleBar(std::int64_t scale, double minMm, double maxMm);

// What the legend says of the conductor and of the rods (their count follows).
struct PlanLegend {
    QString conductor = QStringLiteral("Conductor de cobre desnudo");
    QString rods = QStringLiteral("Barra de puesta a tierra");
};

// The legend of the conductor and rods the safety study chose.
PlanLegend StudyLegend(const core::SafetyInputs& inputs, const core::NumberFormat& format);

// Lays the plan out in a drawing of `areaMm`; lengths in the report's
// number format. Texts are measured in `fontFamily`, `textWidening` times
// as wide for a face that runs wider (a CAD program's).
// `rods` are where the safety study puts them, metres from the grid's corner.
GridPlan PlanGrid(const core::GridGeometry& grid, QSizeF areaMm, const QString& fontFamily,
                  const core::NumberFormat& format, const std::vector<core::RodPosition>& rods = {},
                  const PlanLegend& legend = {}, qreal textWidening = 1);

// The same for a layout other than the rectangle: its conductors, rods,
// separate metal and fence lines where the layout puts them, the outline,
// the extents as dimensions, and LC, A and the counts as a note.
GridPlan PlanLayout(const core::GridLayout& layout, QSizeF areaMm, const QString& fontFamily,
                    const core::NumberFormat& format, const PlanLegend& legend = {}, qreal textWidening = 1);
