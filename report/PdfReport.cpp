#include "report/PdfReport.h"

#include "report/DesignReport.h"

#include <QMarginsF>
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
        writer.setPageSize(pageSize);
        writer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
        writer.setTitle(QStringLiteral("Informe de diseño de malla de puesta a tierra") +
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
