#pragma once
// The grid as conductors in the ground: its outline, its depth and the
// conductors of each group. The grid view's sketch, the report's plan and
// the safety check all draw or compute from this one description.

#include "DesignState.h"

#include <cstdint>

namespace core {

struct GridGeometry {
    double largo = 0;        // m, along which the length group's conductors run
    double ancho = 0;        // m
    double profundidad = 0;  // m
    std::int32_t nConductorAncho = 0;  // the width group: spaced ancho / (count - 1) apart
    std::int32_t nConductorLargo = 0;  // the length group: spaced largo / (count - 1) apart

    bool operator==(const GridGeometry&) const = default;
};

constexpr GridGeometry GridGeometryOf(const DesignState& s)
{
    return {s.Largo, s.Ancho, s.Profundidad, s.NConductorAncho, s.NConductorLargo};
}

}  // namespace core
