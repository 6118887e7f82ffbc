#pragma once
// What the safety check assumes when the engineer gives nothing else: the
// Informe dialog starts from these and zendrilo-calc fills missing columns
// with them.

#include <array>
#include <string_view>

namespace core {

inline constexpr double kDefaultFaultDuration = 0.5;  // s

// The body weights of the tolerable voltages, the first the default.
inline constexpr std::array<int, 2> kBodyWeights{50, 70};

// The bare conductors the design window's note names, the first the default.
struct AwgConductor {
    std::string_view name;  // "2/0"
    double diameterMm;
};
inline constexpr std::array<AwgConductor, 3> kAwgConductors{{{"2/0", 10.5}, {"3/0", 11.8}, {"4/0", 13.4}}};

}  // namespace core
