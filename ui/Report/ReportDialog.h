#pragma once
// "Informe": the title block of the report and its four ways out (preview,
// print, save as PDF, close), over the grid view. It reports the design of
// the last successful calculation, handed to it whole.

#include "DesignFile.h"
#include "DesignSnapshot.h"
#include "SafetyEntries.h"
#include "ReportInput.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ReportDialog : public QDialog {
    Q_OBJECT

public:
    // Asks where to save the PDF, offering `suggested`; empty when cancelled.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    // Starts from `entries`, or from StartEntries() when none are given.
    ReportDialog(core::DesignSnapshot design, QWidget* parent,
                 std::optional<core::DesignReportEntries> entries = std::nullopt);
    ~ReportDialog() override;

    // What a design without entries of its own starts with: the title block
    // last typed on this machine and the safety check's defaults.
    static core::DesignReportEntries StartEntries();
    // The title block and safety values as they stand now.
    core::DesignReportEntries Entries() const;

    // The file dialog by default; tests give their own.
    void SetSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }

    ReportInput Input() const;

    QLineEdit* edtProyecto = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtUbicacion = nullptr;
    QLineEdit* edtElaboradoPor = nullptr;
    QLineEdit* edtFecha = nullptr;

    // The safety check: the engineer's values, each with its problem beside
    // it, and the verdict, updated as they are typed.
    QGroupBox* grpSeguridad = nullptr;
    QCheckBox* chkIncluirSeguridad = nullptr;
    QLineEdit* edtCorriente = nullptr;
    QLineEdit* edtTiempo = nullptr;
    QLineEdit* edtRhoSuperficial = nullptr;
    QLineEdit* edtEspesorSuperficial = nullptr;
    QComboBox* cmbPeso = nullptr;
    QComboBox* cmbConductor = nullptr;
    QLabel* lblProblemaCorriente = nullptr;
    QLabel* lblProblemaTiempo = nullptr;
    QLabel* lblProblemaRhoSuperficial = nullptr;
    QLabel* lblProblemaEspesorSuperficial = nullptr;
    QLabel* lblProblemaPeso = nullptr;
    QLabel* lblProblemaConductor = nullptr;
    QLabel* lblResultadosSeguridad = nullptr;
    QLabel* lblVeredicto = nullptr;
    QLabel* lblValidez = nullptr;
    QLabel* lblBaseVeredicto = nullptr;  // what the verdict rests on, when the product decides it
    QPushButton* btnVistaPrevia = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnGuardarPdf = nullptr;
    QPushButton* btnCerrar = nullptr;

    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnGuardarPdfClick();

    // The safety check as the report would carry it, when it can be made;
    // `entries` receives the values typed, each with its problem.
    std::optional<ReportSafety> Safety(core::SafetyEntries* entries = nullptr) const;

private:
    // The title block's field of `field`.
    QLineEdit*& titleEdit(core::TitleField field);
    QLineEdit* titleEdit(core::TitleField field) const { return const_cast<ReportDialog*>(this)->titleEdit(field); }
    void createSafetyGroup();
    void showEntries(const core::DesignReportEntries& entries);
    core::SafetyEntries safetyEntries() const;
    void updateSafety();
    // False, after saying why, when the safety check is to be included but
    // its values are not usable.
    bool readyToReport();
    void rememberTitleBlock() const;
    QString suggestedPdfPath() const;

    core::DesignSnapshot design_;
    SaveFileChooser chooseFile_;
};
