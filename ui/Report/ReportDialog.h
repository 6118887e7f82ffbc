#pragma once
// "Informe": the title block of the report, whether it carries the safety
// study (whose values the design keeps, typed in "Verificación de
// seguridad"), and the four ways out (preview, print, save as PDF, close),
// over the grid view. It reports the design of the last successful
// calculation, handed to it whole.

#include "DesignFile.h"
#include "DesignSnapshot.h"
#include "Report/ReportTitleFields.h"
#include "Safety/SafetyPanel.h"
#include "ReportInput.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

class ReportDialog : public QDialog, public ReportTitleFields {
    Q_OBJECT

public:
    // Asks where to save the PDF, offering `suggested`; empty when cancelled.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    // Starts from `entries`, or from StartEntries() when none are given.
    // The report carries `analysis`, the numerical analysis of the design
    // as it stands, when there is one, and the bill of materials priced
    // with `costs`.
    ReportDialog(core::DesignSnapshot design, QWidget* parent,
                 std::optional<core::DesignReportEntries> entries = std::nullopt,
                 std::optional<ReportAnalysis> analysis = std::nullopt, core::UnitCosts costs = {});
    ~ReportDialog() override;

    // What a design without entries of its own starts with: the title block
    // last typed on this machine and the safety check's defaults.
    static core::DesignReportEntries StartEntries();
    // The title block and safety values as they stand now.
    core::DesignReportEntries Entries() const;

    // The file dialog by default; tests give their own.
    void SetSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }

    ReportInput Input() const;

    // The safety study as the report would carry it, when its values are usable.
    std::optional<ReportSafety> Safety() const;

    QCheckBox* chkIncluirSeguridad = nullptr;
    QLabel* lblSeguridad = nullptr;  // the study's verdict, or why there is none
    QLabel* lblAnalisis = nullptr;   // whether the numerical analysis is carried, and its verdict
    QPushButton* btnVistaPrevia = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnGuardarPdf = nullptr;
    QPushButton* btnCerrar = nullptr;

    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnGuardarPdfClick();

private:
    // False, after saying why, when the safety check is to be included but
    // its values are not usable.
    bool readyToReport();

    core::DesignSnapshot design_;
    std::optional<ReportAnalysis> analysis_;
    core::UnitCosts costs_;
    std::array<std::string, core::kSafetyFieldCount> safety_;  // as the design keeps them
    SaveFileChooser chooseFile_;
};
