#pragma once
// A row's layout file (the column `trazado`): read from the sheet's folder
// with the row's depth, rod length and diameters for what it leaves empty.
// Such a row leaves the rectangle's columns and the rod pattern empty.

#include "DesignRow.h"
#include "GridLayout.h"
#include "NumberText.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// A sheet of layouts' figures after the calculation's results (then the
// rods' count, when the study's columns do not give it).
inline constexpr std::array<std::string_view, 2> kLayoutOutputColumns{"longitud_conductores", "area"};

struct RowLayout {
    std::optional<core::GridLayout> layout;  // none when the row names no file
    std::size_t merged = 0;                  // conductors the reader merged
    std::string error;                       // the row's message when it cannot be used
};

// `folder` is the sheet's; empty for the current one.
RowLayout ReadRowLayout(const DesignRow& row, const std::string& folder, char separator,
                        const core::NumberFormat& format);

}  // namespace calc
