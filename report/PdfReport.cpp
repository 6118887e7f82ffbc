#include "PdfReport.h"

#include "DesignReport.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QPdfWriter>

PdfResult WriteReportPdf(const QString& path, const ReportInput& input, const QPageSize& pageSize)
{
    // Drawn in memory, then written whole.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        SetReportPage(writer, pageSize);
        writer.setTitle(kReportTitle +
                        (input.title.proyecto.isEmpty() ? QString() : QStringLiteral(" — ") + input.title.proyecto));
        writer.setCreator(input.programVersion);
        RenderDesignReport(writer, input);
    }
    const QString problem = WriteWholeFile(path, pdf.data());
    if (!problem.isEmpty())
        return {false, problem};
    return {true, {}};
}
