// zendrilo-calc: the design window's calculation for a batch of designs,
// from CSV (and design files) to CSV. Each row gives what the window would
// show after its values were entered and "Calcular" pressed, or the message
// of its box.
#include "BatchDesignFiles.h"
#include "BatchReports.h"
#include "CommandLine.h"
#include "CsvBatch.h"
#include "DesignFileRows.h"
#include "OutputSink.h"
#include "Progress.h"
#include "ReplacedFile.h"
#include "ReportedErrors.h"
#include "ReportToolkit.h"
#include "SoilModelTable.h"

#include "DesignReport.h"
#include "SoilCsv.h"
#include "Version.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using FileCloser = int (*)(std::FILE*);

// Reading a file while replacing or appending to it would lose it: the
// message when the output is the input, nothing otherwise.
std::optional<std::string> sameFileProblem(std::FILE* input, const std::string& outputPath)
{
    const std::optional<core::FileIdentity> inputIdentity = core::IdentityOfDescriptor(fileno(input));
    const std::optional<core::FileIdentity> outputIdentity =
        outputPath == "-" ? core::IdentityOfDescriptor(STDOUT_FILENO) : core::IdentityOfPath(outputPath);
    if (!inputIdentity || !outputIdentity || !(*inputIdentity == *outputIdentity) ||
        (outputPath == "-" && !inputIdentity->regular))
        return std::nullopt;
    return outputPath == "-" ? "la entrada y la salida estándar son el mismo archivo"
                             : outputPath + ": es el mismo archivo que la entrada";
}

// A closed pipe or a file-size limit is reported as a write error, not by
// ending the process, so that what was written can be cleaned up.
void reportWriteFailuresAsErrors()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

// A file read whole, but for at most one byte past `limit` (enough for its
// reader to refuse the size); the message when it cannot be read.
std::optional<std::string> readWhole(const std::string& path, std::size_t limit, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return path + ": no se pudo abrir: " + std::strerror(errno);
    bytes.assign(limit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        return path + ": no se pudo leer";
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return std::nullopt;
}

// One input of the run, open for reading: a CSV file, standard input, or a
// design file read whole into its records.
struct OpenInput {
    std::string name;
    std::optional<std::vector<calc::Record>> records;
    std::unique_ptr<std::FILE, FileCloser> file{nullptr, std::fclose};
    std::FILE* stream = nullptr;
    // The name of the design file's report and saved design; empty for CSV,
    // whose rows are named by their line.
    QString designName;
    // The design file's soil survey, for its report and saved design.
    std::optional<core::DesignSoil> soil;
};

// Opens `path` as an input; the message when it cannot be used.
std::optional<std::string> openInput(const std::string& path, const calc::CommandLine& line, OpenInput& input)
{
    input.name = path == "-" ? "entrada estándar" : path;
    if (path == "-") {
        input.stream = stdin;
        return std::nullopt;
    }
    if (!calc::IsDesignFileName(path)) {
        input.file.reset(std::fopen(path.c_str(), "rb"));
        if (!input.file)
            return path + ": no se pudo abrir: " + std::strerror(errno);
        input.stream = input.file.get();
        return std::nullopt;
    }
    std::string bytes;
    if (std::optional<std::string> problem = readWhole(path, core::kDesignFileMaxBytes, bytes))
        return problem;
    try {
        const core::DesignDocument design = core::ReadDesignFile(bytes, line.format);
        input.records = calc::DesignFileRecords(design);
        if (!design.soil.Empty())
            input.soil = design.soil;
    } catch (const core::DesignFileError& error) {
        return path + ": " + error.what();
    }
    input.designName = QFileInfo(QString::fromLocal8Bit(path.c_str())).completeBaseName();
    return std::nullopt;
}

// --terreno: the readings file read whole, fitted, and the table written
// through `output`; the warnings on standard error.
int fitSoilModels(const calc::CommandLine& line, core::ReplacedFile* outputFile, int outputFd,
                  const std::string& outputName)
{
    const std::string& path = *line.soilReadings;
    std::string text;
    if (const std::optional<std::string> problem = readWhole(path, core::kSoilCsvMaxBytes, text))
        return calc::Fail(*problem);
    calc::SoilModelTable table;
    try {
        table = calc::FitSoilModels(text, line.format, line.separator);
    } catch (const std::runtime_error& error) {
        return calc::Fail(path + ": " + error.what());
    }
    try {
        calc::FileSink sink(outputFd, outputName);
        for (const std::string& written : table.lines)
            sink.WriteLine(written);
        sink.Finish();
        if (outputFile)
            outputFile->Commit();
    } catch (const calc::OutputError& error) {
        return calc::Fail(error.what());
    } catch (const core::FileWriteError& error) {
        return calc::Fail(error.what());
    }
    for (const std::string& warning : table.warnings)
        std::fprintf(stderr, "%s: aviso: %s\n", calc::kProgram, warning.c_str());
    return 0;
}

calc::BatchOptions batchOptions(const calc::CommandLine& line, calc::Progress& progress)
{
    calc::BatchOptions options;
    options.format = line.format;
    options.separator = line.separator;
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
    std::vector<OpenInput> inputs(line.inputPaths.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (const std::optional<std::string> problem = openInput(line.inputPaths[i], line, inputs[i]))
            return calc::Fail(*problem);
        // A design file is read whole before anything is written.
        if (inputs[i].records)
            continue;
        if (const std::optional<std::string> problem = sameFileProblem(inputs[i].stream, line.outputPath))
            return calc::Fail(*problem);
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
    reportWriteFailuresAsErrors();
    if (line.soilReadings)
        return fitSoilModels(line, outputFile.get(), outputFd, outputName);

    calc::Progress progress(stderr);
    calc::BatchOptions options = batchOptions(line, progress);

    // The toolkit is started only to draw reports.
    std::unique_ptr<QGuiApplication> toolkit;
    std::unique_ptr<calc::BatchReports> reports;
    std::unique_ptr<calc::BatchDesignFiles> designs;
    if (line.reportFolder)
        toolkit = calc::StartReportToolkit(argc, argv);
    const auto makeFolder = [](const std::string& folder) { return QDir().mkpath(QString::fromLocal8Bit(folder.c_str())); };
    if (line.reportFolder) {
        if (!makeFolder(*line.reportFolder))
            return calc::Fail(*line.reportFolder + ": no se pudo crear la carpeta de informes");
        reports = std::make_unique<calc::BatchReports>(QString::fromLocal8Bit(line.reportFolder->c_str()),
                                                       line.replaceReports, ReportPageSize(QLocale::system()),
                                                       QString::fromUtf8(kZendriloProgram), line.format);
    }
    if (line.designFolder) {
        if (!makeFolder(*line.designFolder))
            return calc::Fail(*line.designFolder + ": no se pudo crear la carpeta de diseños");
        designs = std::make_unique<calc::BatchDesignFiles>(QString::fromLocal8Bit(line.designFolder->c_str()),
                                                           line.replaceReports, line.format);
    }
    const OpenInput* current = nullptr;
    if (reports || designs) {
        options.onCalculated = [&](std::size_t row, const calc::DesignRow& design, const calc::RowOutcome& outcome,
                                   const calc::SafetyRow* safety) {
            const QString name = current->designName.isEmpty()
                                     ? calc::BatchReports::RowFileStem(row, design[calc::Column::Proyecto])
                                     : current->designName;
            const core::DesignSoil* soil = current->soil ? &*current->soil : nullptr;
            std::string message = reports ? reports->Write(name, design, outcome, safety, soil) : std::string();
            const std::string saved = designs ? designs->Write(name, design, soil) : std::string();
            if (!saved.empty())
                message += (message.empty() ? "" : "; ") + saved;
            return message;
        };
    }

    calc::BatchCounts counts;
    try {
        calc::FileSink file(outputFd, outputName);
        calc::SharedHeaderSink sink(file);
        for (const OpenInput& input : inputs) {
            current = &input;
            options.inputName = input.name;
            sink.BeginInput(input.name);
            const calc::BatchCounts done = input.records ? calc::RunRecords(*input.records, sink, options)
                                                         : calc::RunBatch(input.stream, sink, options);
            counts.rows += done.rows;
            counts.errors += done.errors;
        }
        // Only a run that wrote every row replaces the output file.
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
