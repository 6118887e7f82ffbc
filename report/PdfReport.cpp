#include "PdfReport.h"

#include "DesignReport.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QFile>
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
    const std::string problem = core::WriteWholeFile(QFile::encodeName(path).toStdString(),
                                                     std::string_view(pdf.data().constData(), pdf.data().size()));
    if (!problem.empty())
        return {false, QString::fromStdString(problem)};
    return {true, {}};
}
