#pragma once
// The engineer's safety values a design keeps, as typed: which there are.

#include <cstddef>

namespace core {

enum class SafetyField {
    GridCurrent,
    FaultDuration,
    SurfaceResistivity,
    SurfaceThickness,
    BodyWeight,  // "50" or "70"
    Conductor,   // "2/0", "3/0", "4/0" (AWG) or a diameter in mm
};
inline constexpr std::size_t kSafetyFieldCount = 6;

}  // namespace core
