// "Análisis": the safety study of the design, whose values the design
// keeps (and its file saves) whichever way the dialog closes; and the
// numerical analysis, which takes the grid current, the conductor and the
// rods from the study.
#include "frmMain/TfrmPrincipal.h"

#include "Analysis/AnalysisDialog.h"
#include "AnalysisDesign.h"
#include "AnalysisJson.h"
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

std::optional<core::SafetyStudy> TfrmPrincipal::checkedStudy(const core::DesignSnapshot& design) const
{
    core::SafetyEntries study = core::SafetyEntries::FromTexts(designEntries().safety);
    try {
        return core::StudySafety(core::SafetyDesignOf(design.state, design.layout), study, design.format);
    } catch (const core::Exception&) {
        return std::nullopt;
    }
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
    const std::optional<core::SafetyStudy> checked = checkedStudy(*design);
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
    // The analysis that stands for the design is shown without a new run.
    if (const std::optional<ReportAnalysis> standing = ReportableAnalysis())
        dialog.ShowKept(standing->settings, standing->result);
    dialog.exec();
    if (dialog.RanHere()) {
        kept.settings = dialog.Settings();
        kept.result = *dialog.Result();
        std::string saved = core::AnalysisToJsonText({kept.settings, kept.result});
        lastAnalysis_ = KeptAnalysis{design->inputs, design->layout, entries.safety, std::move(kept), false,
                                     std::move(saved)};
        updateCaption();
    }
}

const TfrmPrincipal::KeptAnalysis* TfrmPrincipal::standingAnalysis() const
{
    if (!lastAnalysis_ || session_.Texts() != lastAnalysis_->inputs || session_.Layout() != lastAnalysis_->layout ||
        designEntries().safety != lastAnalysis_->safety)
        return nullptr;
    return &*lastAnalysis_;
}

void TfrmPrincipal::restoreAnalysis(const core::DesignDocument& d)
{
    lastAnalysis_.reset();
    if (!d.analysis)
        return;
    try {
        core::SavedAnalysis saved = core::AnalysisFromJsonText(*d.analysis);
        ReportAnalysis analysis{saved.settings, std::move(saved.result), {}, {}};
        lastAnalysis_ = KeptAnalysis{d.texts, d.layout, d.report.safety, std::move(analysis), true, *d.analysis};
    } catch (const core::AnalysisFileError& error) {
        Boxes().ShowMessage(box::kAnalysisNotRestored.Text().arg(QString::fromUtf8(error.what())));
    }
}

std::optional<ReportAnalysis> TfrmPrincipal::ReportableAnalysis() const
{
    const std::optional<core::DesignSnapshot> design = ReportableDesign();
    const core::DesignReportEntries entries = designEntries();
    if (!lastAnalysis_ || !design || design->inputs != lastAnalysis_->inputs ||
        design->layout != lastAnalysis_->layout || entries.safety != lastAnalysis_->safety)
        return std::nullopt;
    if (!lastAnalysis_->restored)
        return lastAnalysis_->analysis;
    // A restored analysis takes the study's figures and metal of the design
    // as calculated now, the same the run took.
    const std::optional<core::SafetyStudy> checked = checkedStudy(*design);
    if (!checked)
        return std::nullopt;
    ReportAnalysis analysis = lastAnalysis_->analysis;
    analysis.safety = checked->result;
    analysis.layout = core::AnalysisInputsOf(design->state, design->layout, checked->inputs, checked->result).layout;
    return analysis;
}
