#pragma once
// A soil survey as the report shows it: the Wenner readings as typed, the
// readings the fit took (averaged per spacing) with their warnings, and the
// model (two or three layers) fitted to them.

#include "SoilModels.h"
#include "SoilReadings.h"

#include <vector>

namespace core {

struct SoilSurvey {
    ReadingValue kind = ReadingValue::Resistance;
    std::vector<ReadingTexts> readings;  // as typed
    PreparedReadings prepared;
    SoilModelFit fit;
};

}  // namespace core
