#pragma once
// zendrilo-calc --terreno: the readings file read whole, the soil models
// fitted, and their table written to the output; the warnings on standard
// error.

#include "CommandLine.h"
#include "ReplacedFile.h"

#include <string>

namespace calc {

// The run's exit status. `outputFile` is committed once the table is
// written whole; nothing when the output is no file of its own.
int FitSoilModelsRun(const CommandLine& line, core::ReplacedFile* outputFile, int outputFd,
                     const std::string& outputName);

}  // namespace calc
