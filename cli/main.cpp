// zendrilo-calc: the design window's calculation for a batch of designs,
// from CSV (and design files) to CSV. Each row gives what the window would
// show after its values were entered and "Calcular" pressed, or the message
// of its box.
#include "BatchDesignFiles.h"
#include "BatchInputs.h"
#include "BatchPlans.h"
#include "BatchReports.h"
#include "CommandLine.h"
#include "CostsCsv.h"
#include "CsvBatch.h"
#include "DesignFileRows.h"
#include "MaterialsRow.h"
#include "OutputSink.h"
#include "Progress.h"
#include "ReplacedFile.h"
#include "ReportedErrors.h"
#include "ReportToolkit.h"
#include "SoilModelRun.h"
#include "WholeRead.h"

#include "DesignReport.h"
#include "Version.h"

#include <filesystem>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// A closed pipe or a file-size limit is reported as a write error, not by
// ending the process, so that what was written can be cleaned up.
void reportWriteFailuresAsErrors()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

calc::BatchOptions batchOptions(const calc::CommandLine& line, calc::Progress& progress)
{
    calc::BatchOptions options;
    options.format = line.format;
    options.separator = line.separator;
    options.analysis = line.analysis;
    options.notice = [&progress](const std::string& notice) {
        progress.Clear();
        std::fprintf(stderr, "zendrilo-calc: %s\n", notice.c_str());
    };
    if (progress.Enabled())
        options.progress = [&progress](std::size_t rows, std::size_t errors, bool done) {
            progress.Update(rows, errors, done);
        };
    return options;
}

int run(int argc, char** argv)
{
    const auto parsed = calc::ParseCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const calc::CommandLine& line = std::get<calc::CommandLine>(parsed);

    // Every input is opened and checked before the output is touched.
    std::vector<calc::OpenInput> inputs(line.inputPaths.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (const std::optional<std::string> problem = calc::OpenBatchInput(line.inputPaths[i], line.format, inputs[i]))
            return calc::Fail(*problem);
        // A design file is read whole before anything is written.
        if (inputs[i].records)
            continue;
        if (const std::optional<std::string> problem = calc::SameFileProblem(inputs[i].stream, line.outputPath))
            return calc::Fail(*problem);
    }

    // The unit costs too, refused by their line before anything is written.
    std::optional<core::UnitCosts> costs;
    if (line.costsPath) {
        std::string text;
        if (const std::optional<std::string> problem = calc::ReadWhole(*line.costsPath, core::kCostsCsvMaxBytes, text))
            return calc::Fail(*problem);
        try {
            costs = core::ReadCostsCsv(text, *line.costsPath, line.separator, line.format);
        } catch (const core::CostsCsvError& error) {
            return calc::Fail(error.what());
        }
    }

    if (line.soilReadings && line.outputPath != "-") {
        const auto readings = core::IdentityOfPath(*line.soilReadings);
        const auto output = core::IdentityOfPath(line.outputPath);
        if (readings && output && *readings == *output)
            return calc::Fail(line.outputPath + ": es el mismo archivo que la entrada");
    }
    const std::string outputName = line.outputPath == "-" ? "la salida estándar" : line.outputPath;
    std::unique_ptr<core::ReplacedFile> outputFile;
    int outputFd = STDOUT_FILENO;
    if (line.outputPath != "-") {
        try {
            outputFile = std::make_unique<core::ReplacedFile>(line.outputPath);
        } catch (const core::FileWriteError& error) {
            return calc::Fail(error.what());
        }
        outputFd = outputFile->Descriptor();
    }
    // The materials' lines, replaced whole as the output is.
    std::unique_ptr<core::ReplacedFile> materialsFile;
    if (line.materialsPath) {
        for (const calc::OpenInput& input : inputs) {
            if (input.records)
                continue;
            if (const std::optional<std::string> problem = calc::SameFileProblem(input.stream, *line.materialsPath))
                return calc::Fail(*problem);
        }
        const auto materials = core::IdentityOfPath(*line.materialsPath);
        const auto output = core::IdentityOfPath(line.outputPath);
        if (line.outputPath != "-" && materials && output && *materials == *output)
            return calc::Fail(*line.materialsPath + ": es el mismo archivo que la salida");
        try {
            materialsFile = std::make_unique<core::ReplacedFile>(*line.materialsPath);
        } catch (const core::FileWriteError& error) {
            return calc::Fail(error.what());
        }
    }
    reportWriteFailuresAsErrors();
    if (line.soilReadings)
        return calc::FitSoilModelsRun(line, outputFile.get(), outputFd, outputName);

    calc::Progress progress(stderr);
    calc::BatchOptions options = batchOptions(line, progress);
    options.costs = costs;
    options.optimise = line.optimise;

    // The toolkit is started only to draw reports and plans.
    std::unique_ptr<QGuiApplication> toolkit;
    std::unique_ptr<calc::BatchReports> reports;
    std::unique_ptr<calc::BatchDesignFiles> designs;
    std::unique_ptr<calc::BatchPlans> plans;
    if (line.reportFolder || line.dxfFolder)
        toolkit = calc::StartReportToolkit(argc, argv);
    const auto makeFolder = [](const std::string& folder) { return QDir().mkpath(QString::fromLocal8Bit(folder.c_str())); };
    if (line.reportFolder) {
        if (!makeFolder(*line.reportFolder))
            return calc::Fail(*line.reportFolder + ": no se pudo crear la carpeta de informes");
        reports = std::make_unique<calc::BatchReports>(QString::fromLocal8Bit(line.reportFolder->c_str()),
                                                       line.replaceReports, ReportPageSize(QLocale::system()),
                                                       QString::fromUtf8(kZendriloProgram), line.format,
                                                       costs.value_or(core::UnitCosts{}));
    }
    if (line.designFolder) {
        if (!makeFolder(*line.designFolder))
            return calc::Fail(*line.designFolder + ": no se pudo crear la carpeta de diseños");
        designs = std::make_unique<calc::BatchDesignFiles>(QString::fromLocal8Bit(line.designFolder->c_str()),
                                                           line.replaceReports, line.format, costs);
    }
    if (line.dxfFolder) {
        if (!makeFolder(*line.dxfFolder))
            return calc::Fail(*line.dxfFolder + ": no se pudo crear la carpeta de planos");
        plans = std::make_unique<calc::BatchPlans>(QString::fromLocal8Bit(line.dxfFolder->c_str()),
                                                   line.replaceReports, QString::fromUtf8(kZendriloProgram),
                                                   line.format);
    }
    const calc::OpenInput* current = nullptr;
    if (reports || designs || plans) {
        options.onCalculated = [&](std::size_t row, const calc::DesignRow& design, const calc::RowOutcome& outcome,
                                   const calc::SafetyRow* safety, const calc::AnalysisRow* analysis,
                                   const calc::OptimumRow* optimum) {
            const QString name = current->designName.isEmpty()
                                     ? calc::BatchReports::RowFileStem(row, design[calc::Column::Proyecto])
                                     : current->designName;
            const core::DesignSoil* soil = current->soil ? &*current->soil : nullptr;
            std::string message = reports ? reports->Write(name, design, outcome, safety, soil, analysis) : std::string();
            for (const std::string& more : {designs ? designs->Write(name, design, soil, outcome.layout, analysis, optimum) : std::string(),
                                            plans ? plans->Write(name, design, outcome) : std::string()}) {
                if (!more.empty())
                    message += (message.empty() ? "" : "; ") + more;
            }
            return message;
        };
    }

    std::unique_ptr<calc::FileSink> materialsSink;
    if (materialsFile) {
        materialsSink = std::make_unique<calc::FileSink>(materialsFile->Descriptor(), *line.materialsPath);
        options.onMaterials = [&](std::size_t row, const core::PricedBill& bill) {
            for (const std::string& text : calc::MaterialLines(current->name, row, bill, line.separator, line.format))
                materialsSink->WriteLine(text);
        };
    }

    calc::BatchCounts counts;
    try {
        if (materialsSink)
            materialsSink->WriteLine(calc::MaterialLinesHeader(line.separator));
        calc::FileSink file(outputFd, outputName);
        calc::SharedHeaderSink sink(file);
        for (const calc::OpenInput& input : inputs) {
            current = &input;
            options.inputName = input.name;
            options.layout = input.layout;
            options.layoutSource = input.layoutSource;
            // A sheet's layout files are named from its own folder.
            options.folder = input.stream == stdin ? std::string() : std::filesystem::path(input.name).parent_path().string();
            sink.BeginInput(input.name);
            const calc::BatchCounts done = input.records ? calc::RunRecords(*input.records, sink, options)
                                                         : calc::RunBatch(input.stream, sink, options);
            counts.rows += done.rows;
            counts.errors += done.errors;
        }
        // Only a run that wrote every row replaces the output file.
        if (materialsSink) {
            materialsSink->Finish();
            materialsFile->Commit();
        }
        if (outputFile)
            outputFile->Commit();
    } catch (const calc::InputError& error) {
        progress.Clear();
        return calc::Fail(error.what());
    } catch (const calc::OutputError& error) {
        progress.Clear();
        return calc::Fail(error.what());
    } catch (const core::FileWriteError& error) {
        progress.Clear();
        return calc::Fail(error.what());
    } catch (const std::exception& error) {
        // Whatever else escapes a row ends the run as an input error would:
        // the output file is not replaced, the files written stay.
        progress.Clear();
        return calc::Fail((current ? current->name + ": " : std::string()) + error.what());
    }

    if (counts.errors > 0) {
        std::fprintf(stderr, "%s: %zu de %zu filas con error\n", calc::kProgram, counts.errors, counts.rows);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return calc::RunReportingErrors({}, [&] { return run(argc, argv); });
}
