#include "SoilModelRun.h"

#include "BatchInputs.h"
#include "OutputSink.h"
#include "ReportedErrors.h"
#include "SoilCsv.h"
#include "SoilModelTable.h"

#include <cstdio>
#include <stdexcept>

namespace calc {

int FitSoilModelsRun(const CommandLine& line, core::ReplacedFile* outputFile, int outputFd, const std::string& outputName)
{
    const std::string& path = *line.soilReadings;
    std::string text;
    if (const std::optional<std::string> problem = ReadWhole(path, core::kSoilCsvMaxBytes, text))
        return Fail(*problem);
    SoilModelTable table;
    try {
        table = FitSoilModels(text, line.format, line.separator);
    } catch (const std::runtime_error& error) {
        return Fail(path + ": " + error.what());
    }
    try {
        FileSink sink(outputFd, outputName);
        for (const std::string& written : table.lines)
            sink.WriteLine(written);
        sink.Finish();
        if (outputFile)
            outputFile->Commit();
    } catch (const OutputError& error) {
        return Fail(error.what());
    } catch (const core::FileWriteError& error) {
        return Fail(error.what());
    }
    for (const std::string& warning : table.warnings)
        std::fprintf(stderr, "%s: aviso: %s\n", kProgram, warning.c_str());
    return 0;
}

}  // namespace calc
