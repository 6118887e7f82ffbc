#pragma once
// Ground rods driven at the grid's crossings: where they stand, by the
// pattern the engineer chose. A rod hangs from its crossing, its top at the
// grid's depth; positions are in metres from the grid's corner, x across
// the width and y along the length, as the plan draws the conductors.

#include "GridGeometry.h"
#include "SafetyDefaults.h"

#include <cstddef>
#include <vector>

namespace core {

struct RodLayout {
    RodPattern pattern = RodPattern::None;
    int every = 1;        // k: along the perimeter, one rod at every k-th crossing from each corner
    double length = 0;    // m
    double diameter = 0;  // m
};

struct RodPosition {
    double x = 0;  // m, across the width
    double y = 0;  // m, along the length

    bool operator==(const RodPosition&) const = default;
};

// Crossings in the order they are numbered: row by row along the length.
// None when the grid has fewer than two conductors in a group, or more
// crossings than a layout can hold.
std::vector<RodPosition> RodPositions(const GridGeometry& grid, const RodLayout& rods);

// The most rods a layout takes; beyond this the pattern is refused.
inline constexpr std::size_t kMaxRods = 10000;

}  // namespace core
