#pragma once
// "Informe": the title block of the report and its four ways out (preview,
// print, save as PDF, close), over the grid view. It reports the design of
// the last successful calculation, handed to it whole.

#include "core/DesignSnapshot.h"
#include "report/ReportInput.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

class ReportDialog : public QDialog {
    Q_OBJECT

public:
    // Asks where to save the PDF, offering `suggested`; empty when cancelled.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    ReportDialog(core::DesignSnapshot design, QWidget* parent);
    ~ReportDialog() override;

    // The file dialog by default; tests give their own.
    void SetSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }

    ReportInput Input() const;

    QLineEdit* edtProyecto = nullptr;
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtUbicacion = nullptr;
    QLineEdit* edtElaboradoPor = nullptr;
    QLineEdit* edtFecha = nullptr;
    QPushButton* btnVistaPrevia = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnGuardarPdf = nullptr;
    QPushButton* btnCerrar = nullptr;

    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnGuardarPdfClick();

private:
    void rememberTitleBlock() const;
    QString suggestedPdfPath() const;

    core::DesignSnapshot design_;
    SaveFileChooser chooseFile_;
};
