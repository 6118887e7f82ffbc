#include "Report/ReportDialog.h"

#include "common/ErrorReporter.h"
#include "common/MessageBoxes.h"
#include "report/DesignReport.h"
#include "report/PdfReport.h"
#include "report/ReportFileName.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The title-block texts kept between runs, by settings key.
const char* const kProyectoKey = "informe/proyecto";
const char* const kClienteKey = "informe/cliente";
const char* const kUbicacionKey = "informe/ubicacion";
const char* const kElaboradoPorKey = "informe/elaboradoPor";
const char* const kFolderKey = "informe/carpeta";

QSettings settings() { return QSettings(QStringLiteral("Zendrilo"), QStringLiteral("Zendrilo")); }

QString chooseWithFileDialog(QWidget* parent, const QString& suggested)
{
    QFileDialog dialog(parent, QStringLiteral("Guardar informe"), suggested,
                       QStringLiteral("Documentos PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void preparePrinter(QPrinter& printer, const ReportInput& input)
{
    printer.setPageSize(ReportPageSize(QLocale()));
    printer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Informe ") + input.title.proyecto);
    printer.setCreator(input.programVersion);
}

}  // namespace

ReportDialog::ReportDialog(core::DesignSnapshot design, QWidget* parent)
    : QDialog(parent), design_(std::move(design)), chooseFile_(chooseWithFileDialog)
{
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(QStringLiteral("Informe"));
    setModal(true);

    auto* form = new QFormLayout;
    const auto field = [&](QLineEdit*& edit, const char* name, const QString& label, const QString& text) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        // Longer texts are cut here, where the engineer sees the cut.
        edit->setMaxLength(kTitleFieldMaxLength);
        edit->setText(text);
        edit->setAccessibleName(label);
        auto* caption = new QLabel(label + QStringLiteral(":"), this);
        caption->setBuddy(edit);
        form->addRow(caption, edit);
    };
    QSettings kept = settings();
    field(edtProyecto, "edtProyecto", QStringLiteral("Proyecto"), kept.value(kProyectoKey).toString());
    field(edtCliente, "edtCliente", QStringLiteral("Cliente"), kept.value(kClienteKey).toString());
    field(edtUbicacion, "edtUbicacion", QStringLiteral("Ubicación"), kept.value(kUbicacionKey).toString());
    field(edtElaboradoPor, "edtElaboradoPor", QStringLiteral("Elaborado por"),
          kept.value(kElaboradoPorKey).toString());
    field(edtFecha, "edtFecha", QStringLiteral("Fecha"), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));

    auto* buttons = new QDialogButtonBox(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption, QDialogButtonBox::ButtonRole role) {
        b = buttons->addButton(caption, role);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);  // Enter in a field does not print or save
    };
    button(btnVistaPrevia, "btnVistaPrevia", QStringLiteral("Vista previa…"), QDialogButtonBox::ActionRole);
    button(btnImprimir, "btnImprimir", QStringLiteral("Imprimir…"), QDialogButtonBox::ActionRole);
    button(btnGuardarPdf, "btnGuardarPdf", QStringLiteral("Guardar PDF…"), QDialogButtonBox::ActionRole);
    button(btnCerrar, "btnCerrar", QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    connect(btnVistaPrevia, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnVistaPreviaClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnImprimirClick(); }); });
    connect(btnGuardarPdf, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnGuardarPdfClick(); }); });
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setTabOrder(edtProyecto, edtCliente);
    setTabOrder(edtCliente, edtUbicacion);
    setTabOrder(edtUbicacion, edtElaboradoPor);
    setTabOrder(edtElaboradoPor, edtFecha);
    setTabOrder(edtFecha, btnVistaPrevia);
    setTabOrder(btnVistaPrevia, btnImprimir);
    setTabOrder(btnImprimir, btnGuardarPdf);
    setTabOrder(btnGuardarPdf, btnCerrar);
    edtProyecto->setFocus();
    connect(this, &QDialog::finished, this, [this] { rememberTitleBlock(); });
}

ReportDialog::~ReportDialog() = default;

ReportInput ReportDialog::Input() const
{
    ReportInput input;
    input.design = design_;
    input.title = {edtProyecto->text(), edtCliente->text(), edtUbicacion->text(), edtElaboradoPor->text(),
                   edtFecha->text()};
    input.programVersion = QStringLiteral("Zendrilo " ZENDRILO_VERSION);
    return input;
}

void ReportDialog::rememberTitleBlock() const
{
    QSettings kept = settings();
    kept.setValue(kProyectoKey, edtProyecto->text());
    kept.setValue(kClienteKey, edtCliente->text());
    kept.setValue(kUbicacionKey, edtUbicacion->text());
    kept.setValue(kElaboradoPorKey, edtElaboradoPor->text());
}

QString ReportDialog::suggestedPdfPath() const
{
    QString folder = settings().value(kFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString stem = QStringLiteral("informe");
    for (const QString& part : {edtProyecto->text(), edtFecha->text()}) {
        const QString ascii = AsciiFileStem(part);
        if (!ascii.isEmpty())
            stem += QLatin1Char('-') + ascii;
    }
    return QDir(folder).filePath(stem + QStringLiteral(".pdf"));
}

void ReportDialog::btnVistaPreviaClick()
{
    const ReportInput input = Input();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, input);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Vista previa del informe"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&input](QPrinter* device) { RenderDesignReport(*device, input); });
    preview.exec();
}

void ReportDialog::btnImprimirClick()
{
    const ReportInput input = Input();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, input);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir informe"));
    if (dialog.exec() == QDialog::Accepted)
        RenderDesignReport(printer, input);
}

void ReportDialog::btnGuardarPdfClick()
{
    const QString path = chooseFile_(this, suggestedPdfPath());
    if (path.isEmpty())
        return;
    settings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    const PdfResult saved = WriteReportPdf(path, Input(), ReportPageSize(QLocale()));
    if (!saved.ok)
        Boxes().ShowError(QStringLiteral("No se pudo guardar el informe en %1: %2.")
                              .arg(QDir::toNativeSeparators(path), saved.error));
}
