#pragma once
// Reads a PDF back with poppler's tools: its text, its page count and size,
// and whether every font is embedded.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString RunPdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text with every run of white space made one space, so that table
// cells and wrapped lines read as one line.
inline QString PdfText(const QString& path)
{
    return RunPdfTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})
        .simplified();
}

inline QString PdfInfoField(const QString& path, const QString& field)
{
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpression line(QStringLiteral("^") + field + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// The font rows of pdffonts whose "emb" column is not "yes".
inline QStringList FontsNotEmbedded(const QString& path)
{
    QStringList missing;
    const QStringList lines = RunPdfTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        if (columns.size() >= 5 && !columns.contains(QStringLiteral("yes")))
            missing << lines[i];
    }
    if (lines.size() < 3)
        missing << QStringLiteral("no fonts listed");
    return missing;
}

// The text of each page, in order.
inline QStringList PdfPageTexts(const QString& path)
{
    QStringList pages;
    const int count = PdfInfoField(path, QStringLiteral("Pages")).toInt();
    for (int page = 1; page <= count; ++page)
        pages << RunPdfTool(QStringLiteral("pdftotext"),
                            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                             QString::number(page), QStringLiteral("-l"), QString::number(page), path,
                             QStringLiteral("-")})
                     .simplified();
    return pages;
}

// One page rendered to a PNG file at `dpi`; its path, empty on failure.
inline QString PdfPagePicture(const QString& path, int page, int dpi, const QString& stem)
{
    RunPdfTool(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path, stem});
    return stem + QStringLiteral(".png");
}
