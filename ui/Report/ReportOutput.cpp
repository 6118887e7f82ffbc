#include "Report/ReportOutput.h"

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/SaveFileDialog.h"
#include "common/ZendriloSettings.h"
#include "DesignReport.h"
#include "PdfReport.h"
#include "ReportFileName.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {

const char* const kFolderKey = "informe/carpeta";

void preparePrinter(QPrinter& printer, const ReportInput& input)
{
    SetReportPage(printer, ReportPageSize(QLocale()));
    printer.setDocName(QStringLiteral("Informe ") + input.title.proyecto);
    printer.setCreator(input.programVersion);
}

}  // namespace

void PreviewReport(QWidget* parent, const ReportInput& input)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, input);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Vista previa del informe"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&input](QPrinter* device) { RenderDesignReport(*device, input); });
    preview.exec();
}

void PrintReport(QWidget* parent, const ReportInput& input)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, input);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir informe"));
    if (dialog.exec() == QDialog::Accepted)
        RenderDesignReport(printer, input);
}

QString SuggestedPdfPath(const ReportInput& input)
{
    QString folder = ZendriloSettings().value(kFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString stem = QStringLiteral("informe");
    for (const QString& part : {input.title.proyecto, input.title.fecha}) {
        const QString ascii = AsciiFileStem(part);
        if (!ascii.isEmpty())
            stem += QLatin1Char('-') + ascii;
    }
    return QDir(folder).filePath(stem + QStringLiteral(".pdf"));
}

QString ChoosePdfFile(QWidget* parent, const QString& suggested)
{
    return ChooseFileToSave(parent, QStringLiteral("Guardar informe"), suggested,
                            QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf"));
}

void SaveReportPdf(const ReportInput& input, const QString& path)
{
    ZendriloSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    const PdfResult saved = WriteReportPdf(path, input, ReportPageSize(QLocale()));
    if (!saved.ok)
        Boxes().ShowError(box::kCannotSaveReport.Text().arg(QDir::toNativeSeparators(path), saved.error));
}
