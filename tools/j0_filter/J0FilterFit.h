#pragma once
// The least-squares fits that give the Hankel filters' weights. The program
// carries their results as tables (core/soil/J0FilterTable.cpp and
// core/soil/J0DeepFilterTable.cpp); these fits are what regenerate those
// tables and what the tables are checked against.

#include "J0Filter.h"

namespace tools {

// The range a filter is fitted over: its first abscissa, counted in steps
// below the soil filter's, and the deepest source it takes, as z/r.
struct J0FilterRange {
    int stepsBelow = 0;
    double deepest = 1e4;
};

// The soil model's filter, and the analysis's, whose layered kernels reach
// images thousands of kilometres down where the contrast is strong.
inline constexpr J0FilterRange kSoilFilterRange{0, 1e4};
inline constexpr J0FilterRange kDeepFilterRange{50, 1e9};

core::J0Filter FitJ0Filter(const J0FilterRange& range = kSoilFilterRange);

}  // namespace tools
