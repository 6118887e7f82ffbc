#pragma once
// The header line of a batch: which column of the input holds which of the
// known columns. An unknown, repeated or missing required column makes the
// whole input unusable.

#include "DesignRow.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The input cannot be used at all: it cannot be read, or its header is
// wrong. The message names the input, the line and, where one is to
// blame, the column.
class InputError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BatchHeader {
    std::vector<std::string> names;      // as written in the input
    std::array<int, kColumnCount> at{};  // input position of each column, -1 when absent

    bool Has(Column column) const { return at[static_cast<std::size_t>(column)] >= 0; }
};

// `where` is "input:line:" and starts every message.
BatchHeader ReadBatchHeader(std::span<const std::string_view> fields, const std::string& where);

}  // namespace calc
