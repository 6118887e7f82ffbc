#pragma once
// Conductors on one line, at one depth and of one size, that share a
// stretch become one; ends that merely touch stay two (that is a joint).
// Every reader of a layout from outside merges what it was given twice.

#include "GridLayout.h"

#include <cstddef>
#include <vector>

namespace core {

// The count of conductors merged into others; the rest keep their order
// when none is.
std::size_t MergeOverlaps(std::vector<LayoutConductor>& conductors);

}  // namespace core
