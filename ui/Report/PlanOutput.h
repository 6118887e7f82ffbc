#pragma once
// The grid's plan saved as a DXF drawing from the design window: the last
// calculation's grid, the title block the design keeps (dated today), and
// the rods of its safety study. The folder last used is kept between runs.

#include "DesignDocument.h"
#include "DesignSnapshot.h"
#include "PlanDxf.h"

#include <QString>

class QWidget;

PlanExport WindowPlanExport(const core::DesignSnapshot& design, const core::DesignReportEntries& entries);

// Where the plan is offered first: the folder last used for plans, or the
// design file's, or the documents folder; named after the design file, or
// else the project.
QString SuggestedDxfPath(const QString& designFile, const QString& project);
// The file dialog that asks where to save the plan; empty when cancelled.
QString ChooseDxfFile(QWidget* parent, const QString& suggested);
// Writes the plan whole at `path`; a box says why when it cannot.
void SavePlanDxf(PlanExport plan, const QString& path);
