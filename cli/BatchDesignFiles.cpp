#include "BatchDesignFiles.h"

#include "AnalysisJson.h"
#include "DesignOptimiser.h"
#include "DesignFileRows.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace calc {

BatchDesignFiles::BatchDesignFiles(QString folder, bool replace, core::NumberFormat format,
                                   std::optional<core::UnitCosts> costs)
    : folder_(std::move(folder)), replace_(replace), format_(std::move(format)), costs_(std::move(costs))
{}

std::string BatchDesignFiles::Write(const QString& name, const DesignRow& row, const core::DesignSoil* soil,
                                    const std::optional<core::GridLayout>& layout, const AnalysisRow* analysis,
                                    const OptimumRow* optimum)
{
    const QString fileName = name + QStringLiteral(".zendrilo");
    const QString path = QDir(folder_).filePath(fileName);
    if (!replace_ && QFileInfo::exists(path))
        return "el diseño " + fileName.toStdString() + " ya existe (use --reemplazar para reemplazarlo)";
    RowDesign held = DesignDocumentOfRow(row, format_);
    if (!held.problem.empty())
        return "el diseño " + fileName.toStdString() + " no se guardó: " + held.problem;
    core::DesignDocument& design = held.design;
    if (soil)
        design.soil = *soil;
    design.layout = layout;
    if (analysis && analysis->result)
        design.analysis = core::AnalysisToJsonText({analysis->settings, *analysis->result});
    design.costs = costs_;
    if (optimum && optimum->best)
        core::ApplyCandidate(design, optimum->space, *optimum->best, format_);
    // Only a file the window would open is written.
    std::string text;
    try {
        text = core::WriteDesignFile(design, format_);
        core::ReadDesignFile(text, format_);
    } catch (const core::DesignFileError& error) {
        return "el diseño " + fileName.toStdString() + " no se guardó: " + error.what();
    }
    const std::string problem = core::WriteWholeFile(QFile::encodeName(path).toStdString(), text);
    if (!problem.empty())
        return "no se pudo escribir el diseño " + fileName.toStdString() + ": " + problem;
    return {};
}

}  // namespace calc
