#pragma once
// The grid's plan for the drawing office: the report's plan of the grid as
// a DXF drawing at true size, 1 unit = 1 metre, with its origin at the
// grid's lower left corner as the plan is seen (x across the width, y
// along the length, upwards). Layers CONDUCTORES (one line per conductor),
// BARRAS (a circle per rod, its centre where the rod stands), COTAS,
// TEXTOS and ROTULO (the title block). Texts keep the plan's height on
// paper when the drawing is plotted at the scale it names.

#include "GridGeometry.h"
#include "GridPlan.h"
#include "GridRods.h"
#include "NumberText.h"
#include "ReportInput.h"
#include "SafetyFields.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <string>
#include <vector>

struct PlanExport {
    core::GridGeometry grid;
    std::vector<core::RodPosition> rods;  // metres from the grid's corner, as the safety study puts them
    ReportTitleBlock title;
    QString programVersion;  // "Zendrilo 1.0.0"
    core::NumberFormat format;  // of the texts' numbers
    QString rodsNote;           // why the study's rods are not drawn, if so
    QString drawingNumber;      // the title block's "Plano N.º": the file's name without its ending
    PlanLegend legend;          // the conductor and rods the study chose
    // The design's own layout, drawn in its own metres in place of the
    // rectangle and the study's rods.
    std::optional<core::GridLayout> layout;
};

// The rods the safety study's texts (by SafetyField, in the plan's format)
// stand on the grid, whatever the rest of the study holds; when their
// values cannot be used, none, and the plan's note says so.
void PlaceStudyRods(PlanExport& plan, const std::array<std::string, core::kSafetyFieldCount>& texts);

QByteArray PlanDxf(const PlanExport& plan);

// Writes the drawing whole at `path`: empty when written, otherwise why
// not, and the file is as it was.
QString WritePlanDxf(const QString& path, const PlanExport& plan);

// The names of the drawing's layers.
inline const QString kLayerConductores = QStringLiteral("CONDUCTORES");
inline const QString kLayerBarras = QStringLiteral("BARRAS");
// A layout's fence lines of the grid; a separate group's metal and fence
// lines on layers named after it, as an import maps them back.
inline const QString kLayerCerco = QStringLiteral("CERCO");
QString SeparateMetalLayer(const std::string& group);  // "METAL-<group>"
QString SeparateFenceLayer(const std::string& group);  // "CERCO-<group>"
inline const QString kLayerCotas = QStringLiteral("COTAS");
inline const QString kLayerTextos = QStringLiteral("TEXTOS");
inline const QString kLayerRotulo = QStringLiteral("ROTULO");
