#pragma once
// A soil survey as the report shows it: the Wenner readings as typed, the
// readings the fit took (averaged per spacing) with their warnings, and the
// two-layer model fitted to them.

#include "SoilFit.h"
#include "SoilReadings.h"

#include <vector>

namespace core {

struct SoilSurvey {
    ReadingValue kind = ReadingValue::Resistance;
    std::vector<ReadingTexts> readings;  // as typed
    PreparedReadings prepared;
    TwoLayerFit fit;
};

}  // namespace core
