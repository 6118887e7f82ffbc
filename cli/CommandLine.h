#pragma once
// zendrilo-calc's options: read with CLI11, checked, and turned into what
// a run needs. Help and version are answered here.

#include "GroundingAnalysis.h"
#include "NumberText.h"
#include "OptimumRow.h"
#include "ReportedErrors.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace calc {


struct CommandLine {
    // CSV files ("-" for standard input) and design files (*.zendrilo), in order.
    std::vector<std::string> inputPaths;
    std::string outputPath = "-";
    core::NumberFormat format;
    char separator = ',';
    std::optional<std::string> reportFolder;
    std::optional<std::string> designFolder;
    std::optional<std::string> dxfFolder;
    // --terreno: fit soil models to these Wenner readings instead of a batch.
    std::optional<std::string> soilReadings;
    bool replaceReports = false;
    // --analisis: the numerical analysis of each row with a grid current.
    std::optional<core::AnalysisSettings> analysis;
    // --costos: the unit costs file that prices each row's materials.
    std::optional<std::string> costsPath;
    // --materiales: where each row's priced lines go.
    std::optional<std::string> materialsPath;
    // --optimizar, with its margin and rod lengths.
    std::optional<OptimiseOptions> optimise;
};

// The run's settings, or the exit status when the run ends here (help,
// version, or an option that cannot be used, already said).
std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv);

}  // namespace calc
