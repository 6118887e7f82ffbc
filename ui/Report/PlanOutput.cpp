#include "Report/PlanOutput.h"

#include "common/BoxTexts.h"
#include "common/MessageBoxes.h"
#include "common/SaveFileDialog.h"
#include "common/Utf8Text.h"
#include "common/ZendriloSettings.h"
#include "ReportDate.h"
#include "ReportFileName.h"
#include "Version.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {

const char* const kFolderKey = "plano/carpeta";

}  // namespace

PlanExport WindowPlanExport(const core::DesignSnapshot& design, const core::DesignReportEntries& entries)
{
    PlanExport plan;
    plan.grid = core::GridGeometryOf(design.state);
    plan.format = design.format;
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        plan.title[field.id] = Utf8Text(entries.title[field.id]);
    plan.title.fecha = ReportDate(QLocale(), QDate::currentDate());
    plan.programVersion = QString::fromUtf8(kZendriloProgram);
    PlaceStudyRods(plan, entries.safety);
    plan.layout = design.layout;
    return plan;
}

QString SuggestedDxfPath(const QString& designFile, const QString& project)
{
    QString folder = ZendriloSettings().value(kFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = designFile.isEmpty() ? QString() : QFileInfo(designFile).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString stem = designFile.isEmpty() ? QString() : QFileInfo(designFile).completeBaseName();
    if (stem.isEmpty()) {
        const QString ascii = AsciiFileStem(project);
        stem = ascii.isEmpty() ? QStringLiteral("plano") : QStringLiteral("plano-") + ascii;
    }
    return QDir(folder).filePath(stem + QStringLiteral(".dxf"));
}

QString ChooseDxfFile(QWidget* parent, const QString& suggested)
{
    return ChooseFileToSave(parent, QStringLiteral("Exportar plano DXF"), suggested,
                            QStringLiteral("Dibujos DXF (*.dxf)"), QStringLiteral("dxf"));
}

void SavePlanDxf(PlanExport plan, const QString& path)
{
    ZendriloSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    plan.drawingNumber = QFileInfo(path).completeBaseName();
    const QString problem = WritePlanDxf(path, plan);
    if (!problem.isEmpty())
        Boxes().ShowError(box::kCannotSavePlan.Text().arg(QDir::toNativeSeparators(path), problem));
}
