#pragma once
// zendrilo-calc --terreno: the soil models fitted to a file of Wenner
// readings, one CSV row each (modelo, rho1, espesor1, rho2, espesor2, rho3,
// rms, recomendado), numbers with two decimals in the run's format.

#include "NumberText.h"
#include "SoilFit.h"
#include "SoilReadings.h"

#include <string>
#include <string_view>
#include <vector>

namespace calc {

struct SoilModelTable {
    std::vector<std::string> lines;     // the header, then a row per model, each ending in CRLF
    std::vector<std::string> warnings;  // about the readings and the fit
};

// Reads the readings (the CSV rules of the batch), fits them and gives the
// table. Throws core::SoilCsvError or core::ReadingError, whose message
// names the line or the row and column, when the readings cannot be used,
// and std::runtime_error when no model fits inside the bounds.
SoilModelTable FitSoilModels(std::string_view csv, const core::NumberFormat& format, char separator);

}  // namespace calc
