// "Análisis": the safety study of the design, whose values the design
// keeps (and its file saves) whichever way the dialog closes.
#include "frmMain/TfrmPrincipal.h"

#include "common/RegionalNumbers.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyStudyDialog.h"
#include "SafetyCheck.h"

void TfrmPrincipal::mnuVerificacionClick()
{
    core::DesignReportEntries entries = reportEntries_ ? *reportEntries_ : ReportDialog::StartEntries();
    // The figures need the calculation of the fields as they stand.
    std::optional<core::SafetyDesign> design;
    core::NumberFormat format = RegionalFormat();
    if (const std::optional<core::DesignSnapshot> calculated = ReportableDesign()) {
        design = core::SafetyDesignOf(calculated->state);
        format = calculated->format;
    }
    SafetyStudyDialog dialog(entries.safety, design, format, this);
    dialog.exec();
    entries.safety = dialog.Texts();
    KeepReportEntries(entries);
}
