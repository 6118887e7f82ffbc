#include "BatchPlans.h"

#include "BatchReports.h"
#include "PlanDxf.h"
#include "ReportDate.h"
#include "SafetyRow.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace calc {

BatchPlans::BatchPlans(QString folder, bool replace, QString programVersion, core::NumberFormat format)
    : folder_(std::move(folder)),
      replace_(replace),
      programVersion_(std::move(programVersion)),
      format_(std::move(format)),
      today_(ReportDate(QLocale::system(), QDate::currentDate()))
{}

std::string BatchPlans::Write(const QString& stem, const DesignRow& row, const RowOutcome& outcome)
{
    const QString name = stem + QStringLiteral(".dxf");
    const QString path = QDir(folder_).filePath(name);
    if (!replace_ && QFileInfo::exists(path))
        return "el plano " + name.toStdString() + " ya existe (use --reemplazar para reemplazarlo)";

    PlanExport plan;
    plan.grid = core::GridGeometryOf(outcome.state);
    plan.title = RowTitleBlock(row, today_);
    plan.programVersion = programVersion_;
    plan.format = format_;
    plan.drawingNumber = stem;
    std::array<std::string, core::kSafetyFieldCount> study;
    for (const core::SafetyFieldInfo& field : core::kSafetyFields)
        study[static_cast<std::size_t>(field.id)] = SafetyText(row, field.id, format_);
    PlaceStudyRods(plan, study);
    plan.layout = outcome.layout;
    const QString problem = WritePlanDxf(path, plan);
    if (!problem.isEmpty())
        return "no se pudo escribir el plano " + name.toStdString() + ": " + problem.toStdString();
    return {};
}

}  // namespace calc
