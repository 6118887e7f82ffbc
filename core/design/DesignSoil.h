#pragma once
// The soil survey kept with a design: the Wenner readings as typed in the
// soil model dialog, what their values are, and the model (two or three
// layers) last used to fill the layer fields.

#include "NumberText.h"
#include "SoilModels.h"
#include "SoilReadings.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

struct DesignSoil {
    ReadingValue kind = ReadingValue::Resistance;
    std::vector<ReadingTexts> readings;  // in the table's order; their rows are not kept
    std::optional<LayeredSoil> model;  // two or three layers

    bool Empty() const { return readings.empty() && !model; }
    bool operator==(const DesignSoil& other) const;
};

// The most readings a design keeps.
inline constexpr std::size_t kMaxSoilReadings = 1000;

// The texts a model puts in the layer fields: the layer count, then each
// resistivity and each upper layer's thickness with two decimals in `format`.
struct SoilModelTexts {
    std::string count;
    std::vector<std::string> rho, thickness;
};
SoilModelTexts ModelTexts(const LayeredSoil& model, const NumberFormat& format);

}  // namespace core
