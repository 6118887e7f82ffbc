#include "BatchReports.h"

#include "DesignOptimiser.h"

#include "PdfReport.h"
#include "ReportDate.h"
#include "ReportFileName.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace calc {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).left(kTitleFieldMaxLength);
}

}  // namespace

ReportTitleBlock RowTitleBlock(const DesignRow& row, const QString& today)
{
    ReportTitleBlock title;
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        title[field.id] = text(row[TitleColumn(field.id)]);
    title.fecha = row[Column::Fecha].empty() ? today : text(row[Column::Fecha]);
    return title;
}

BatchReports::BatchReports(QString folder, bool replace, QPageSize pageSize, QString programVersion,
                           core::NumberFormat format, core::UnitCosts costs)
    : folder_(std::move(folder)),
      replace_(replace),
      pageSize_(std::move(pageSize)),
      programVersion_(std::move(programVersion)),
      format_(std::move(format)),
      costs_(std::move(costs)),
      today_(ReportDate(QLocale::system(), QDate::currentDate()))
{}

QString BatchReports::RowFileStem(std::size_t line, std::string_view proyecto)
{
    QString name = QStringLiteral("%1").arg(static_cast<qulonglong>(line), 6, 10, QLatin1Char('0'));
    const QString project = AsciiFileStem(QString::fromUtf8(proyecto.data(), static_cast<qsizetype>(proyecto.size())));
    if (!project.isEmpty())
        name += QLatin1Char('-') + project;
    return name;
}

std::string BatchReports::Write(const QString& stem, const DesignRow& row, const RowOutcome& outcome,
                                const SafetyRow* safety, const core::DesignSoil* soil, const AnalysisRow* analysis)
{
    const QString name = stem + QStringLiteral(".pdf");
    const QString path = QDir(folder_).filePath(name);
    if (!replace_ && QFileInfo::exists(path))
        return "el informe " + name.toStdString() + " ya existe (use --reemplazar para reemplazarlo)";

    ReportInput input;
    input.design = SnapshotOf(row, outcome, format_);
    if (soil)
        input.design.soil = core::SurveyForReport(*soil, input.design.inputs, format_);
    input.title = RowTitleBlock(row, today_);
    input.programVersion = programVersion_;
    if (safety && safety->inputs && safety->result)
        input.safety = ReportSafety{*safety->inputs, *safety->result};
    if (analysis && analysis->result && safety && safety->result)
        input.analysis = ReportAnalysis{analysis->settings, *analysis->result, *safety->result,
                                        analysis->inputs.layout};
    const bool study = safety && safety->inputs && safety->result;
    input.materials = ReportMaterials{core::DesignBill(outcome.state, outcome.values, outcome.layout,
                                                       study ? &*safety->inputs : nullptr,
                                                       study ? &*safety->result : nullptr),
                                      costs_};
    const PdfResult written = WriteReportPdf(path, input, pageSize_);
    if (!written.ok)
        return "no se pudo escribir el informe " + name.toStdString() + ": " + written.error.toStdString();
    return {};
}

}  // namespace calc
