// "Archivo" → "Exportar plano DXF…": the grid of the last calculation as a
// drawing for CAD, with the title block and rods the design keeps.
#include "frmMain/TfrmPrincipal.h"

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "Report/PlanOutput.h"

void TfrmPrincipal::mnuExportarDxfClick()
{
    // Only a grid whose calculation ran to its end with the fields as they
    // stand is drawn, as for the report.
    const std::optional<core::DesignSnapshot> design = ReportableDesign();
    if (!design) {
        Boxes().ShowMessage(box::kCalculateBeforePlan.Text());
        return;
    }
    const core::DesignReportEntries entries = designEntries();
    const PlanExport plan = WindowPlanExport(*design, entries);
    const QString suggested = SuggestedDxfPath(DesignFilePath(), plan.title.proyecto);
    const QString path = choosePlanFile_ ? choosePlanFile_(this, suggested) : ChooseDxfFile(this, suggested);
    if (!path.isEmpty())
        SavePlanDxf(plan, path);
}
