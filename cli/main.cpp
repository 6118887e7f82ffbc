// zendrilo-calc: the design window's calculation for a batch of designs,
// from CSV to CSV. Each row gives what the window would show after its
// values were entered and "Calcular" pressed, or the message of its box.
#include "BatchReports.h"
#include "CommandLine.h"
#include "CsvBatch.h"
#include "OutputSink.h"
#include "Progress.h"
#include "ReplacedFile.h"
#include "ReportToolkit.h"

#include "DesignReport.h"
#include "Version.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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
    const std::optional<calc::FileIdentity> inputIdentity = calc::IdentityOfDescriptor(fileno(input));
    const std::optional<calc::FileIdentity> outputIdentity =
        outputPath == "-" ? calc::IdentityOfDescriptor(STDOUT_FILENO) : calc::IdentityOfPath(outputPath);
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

calc::BatchOptions batchOptions(const calc::CommandLine& line, calc::Progress& progress)
{
    calc::BatchOptions options;
    options.format = line.format;
    options.separator = line.separator;
    options.inputName = line.inputPath == "-" ? "entrada estándar" : line.inputPath;
    if (progress.Enabled())
        options.progress = [&progress](std::size_t rows, std::size_t errors, bool done) {
            progress.Update(rows, errors, done);
        };
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto parsed = calc::ParseCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const calc::CommandLine& line = std::get<calc::CommandLine>(parsed);

    std::unique_ptr<std::FILE, FileCloser> inputFile(nullptr, std::fclose);
    std::FILE* input = stdin;
    if (line.inputPath != "-") {
        inputFile.reset(std::fopen(line.inputPath.c_str(), "rb"));
        if (!inputFile)
            return calc::Fail(line.inputPath + ": no se pudo abrir: " + std::strerror(errno));
        input = inputFile.get();
    }
    if (const std::optional<std::string> problem = sameFileProblem(input, line.outputPath))
        return calc::Fail(*problem);

    const std::string outputName = line.outputPath == "-" ? "la salida estándar" : line.outputPath;
    std::unique_ptr<calc::ReplacedFile> outputFile;
    int outputFd = STDOUT_FILENO;
    if (line.outputPath != "-") {
        try {
            outputFile = std::make_unique<calc::ReplacedFile>(line.outputPath);
        } catch (const calc::OutputError& error) {
            return calc::Fail(error.what());
        }
        outputFd = outputFile->Descriptor();
    }
    reportWriteFailuresAsErrors();

    calc::Progress progress(stderr);
    calc::BatchOptions options = batchOptions(line, progress);

    // Without --informe the toolkit is not started at all.
    std::unique_ptr<QGuiApplication> toolkit;
    std::unique_ptr<calc::BatchReports> reports;
    if (line.reportFolder) {
        toolkit = calc::StartReportToolkit(argc, argv);
        const QString folder = QString::fromLocal8Bit(line.reportFolder->c_str());
        if (!QDir().mkpath(folder))
            return calc::Fail(*line.reportFolder + ": no se pudo crear la carpeta de informes");
        reports = std::make_unique<calc::BatchReports>(folder, line.replaceReports, ReportPageSize(QLocale::system()),
                                                       QString::fromUtf8(kZendriloProgram), line.format);
        options.onCalculated = [&reports](std::size_t row, const calc::DesignRow& design,
                                          const calc::RowOutcome& outcome, const calc::SafetyRow* safety) {
            return reports->Write(row, design, outcome, safety);
        };
    }

    calc::BatchCounts counts;
    try {
        calc::FileSink sink(outputFd, outputName);
        counts = calc::RunBatch(input, sink, options);
        // Only a run that wrote every row replaces the output file.
        if (outputFile)
            outputFile->Commit();
    } catch (const calc::InputError& error) {
        progress.Clear();
        return calc::Fail(error.what());
    } catch (const calc::OutputError& error) {
        progress.Clear();
        return calc::Fail(error.what());
    }

    if (counts.errors > 0) {
        std::fprintf(stderr, "%s: %zu de %zu filas con error\n", calc::kProgram, counts.errors, counts.rows);
        return 1;
    }
    return 0;
}
