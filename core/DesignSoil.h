#pragma once
// The soil survey kept with a design: the Wenner readings as typed in the
// soil model dialog, what their values are, and the two-layer model last
// used to fill the layer fields. The report shows the survey while those
// fields still hold that model.

#include "DesignSnapshot.h"
#include "NumberText.h"
#include "SoilFit.h"
#include "SoilReadings.h"
#include "SoilSurvey.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

struct SoilModelUsed {
    double rho1 = 0;
    double h = 0;
    double rho2 = 0;

    bool operator==(const SoilModelUsed&) const = default;
};

struct DesignSoil {
    ReadingValue kind = ReadingValue::Resistance;
    std::vector<ReadingTexts> readings;  // in the table's order; their rows are not kept
    std::optional<SoilModelUsed> model;

    bool Empty() const { return readings.empty() && !model; }
    bool operator==(const DesignSoil& other) const;
};

// The most readings a design keeps.
inline constexpr std::size_t kMaxSoilReadings = 1000;

// The texts a model puts in the layer fields: the count "2", then ρ1, ρ2
// and the upper layer's thickness with two decimals in `format`.
struct SoilModelTexts {
    std::string count, rho1, rho2, espesor1;
};
SoilModelTexts ModelTexts(const SoilModelUsed& model, const NumberFormat& format);

// The survey when the design's layer fields (count, ρ1, ρ2, thickness 1)
// still hold the model used and the readings still give a model; nothing
// otherwise.
std::optional<SoilSurvey> SurveyForReport(const DesignSoil& soil, const DesignInputTexts& texts,
                                          const NumberFormat& format);

}  // namespace core
