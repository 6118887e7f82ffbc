// "Análisis": the safety study of the design, whose values the design
// keeps (and its file saves) whichever way the dialog closes; and the
// numerical analysis, which takes the grid current, the conductor and the
// rods from the study.
#include "frmMain/TfrmPrincipal.h"

#include "Analysis/AnalysisDialog.h"
#include "AnalysisDesign.h"
#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/RegionalNumbers.h"
#include "Report/ReportDialog.h"
#include "Safety/SafetyStudyDialog.h"
#include "SafetyCheck.h"
#include "SafetyEntries.h"
#include "SafetyVerdict.h"

core::DesignReportEntries TfrmPrincipal::designEntries() const
{
    return reportEntries_ ? *reportEntries_ : ReportDialog::StartEntries();
}

void TfrmPrincipal::mnuVerificacionClick()
{
    core::DesignReportEntries entries = designEntries();
    // The figures need the calculation of the fields as they stand.
    std::optional<core::SafetyDesign> design;
    core::NumberFormat format = RegionalFormat();
    if (const std::optional<core::DesignSnapshot> calculated = ReportableDesign()) {
        design = core::SafetyDesignOf(calculated->state, calculated->layout);
        format = calculated->format;
    }
    SafetyStudyDialog dialog(entries.safety, design, format, this);
    // The analysis of the design as it stands governs while its values stay.
    if (const std::optional<ReportAnalysis> analysis = ReportableAnalysis())
        dialog.grpSeguridad->ShowStandingAnalysis(analysis->result, entries.safety);
    dialog.exec();
    entries.safety = dialog.Texts();
    KeepReportEntries(entries);
}

void TfrmPrincipal::mnuAnalisisNumericoClick()
{
    const std::optional<core::DesignSnapshot> design = ReportableDesign();
    if (!design) {
        Boxes().ShowMessage(box::kCalculateBeforeAnalysis.Text());
        return;
    }
    const core::DesignReportEntries entries = designEntries();
    core::SafetyEntries study = core::SafetyEntries::FromTexts(entries.safety);
    // A study that cannot be computed says why in the error box.
    const std::optional<core::SafetyStudy> checked =
        core::StudySafety(core::SafetyDesignOf(design->state, design->layout), study, design->format);
    if (!checked) {
        Boxes().ShowMessage(box::kFixSafetyForAnalysis.Text());
        return;
    }
    AnalysisJob job;
    job.safety = checked->result;
    job.inputs = core::AnalysisInputsOf(design->state, design->layout, checked->inputs, job.safety);
    job.format = design->format;
    ReportAnalysis kept{{}, {}, job.safety, job.inputs.layout};
    AnalysisDialog dialog(std::move(job), this);
    dialog.exec();
    if (dialog.Result()) {
        kept.settings = dialog.Settings();
        kept.result = *dialog.Result();
        lastAnalysis_ = KeptAnalysis{design->inputs, design->layout, entries.safety, std::move(kept)};
    }
}

std::optional<ReportAnalysis> TfrmPrincipal::ReportableAnalysis() const
{
    const std::optional<core::DesignSnapshot> design = ReportableDesign();
    const core::DesignReportEntries entries = designEntries();
    if (!lastAnalysis_ || !design || design->inputs != lastAnalysis_->inputs ||
        design->layout != lastAnalysis_->layout || entries.safety != lastAnalysis_->safety)
        return std::nullopt;
    return lastAnalysis_->analysis;
}
