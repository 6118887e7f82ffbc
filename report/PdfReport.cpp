#include "PdfReport.h"

#include "DesignReport.h"

#include <QPdfWriter>
#include <QSaveFile>

PdfResult WriteReportPdf(const QString& path, const ReportInput& input, const QPageSize& pageSize)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        SetReportPage(writer, pageSize);
        writer.setTitle(kReportTitle +
                        (input.title.proyecto.isEmpty() ? QString() : QStringLiteral(" — ") + input.title.proyecto));
        writer.setCreator(input.programVersion);
        RenderDesignReport(writer, input);
    }
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}
