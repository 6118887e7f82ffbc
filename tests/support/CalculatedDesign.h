#pragma once
// A design entered and calculated as the window would, for tests that need
// a calculated design (the report, the safety check).

#include "DesignRow.h"

#include <map>
#include <string>

using DesignValues = std::map<calc::Column, std::string>;

inline core::DesignSnapshot CalculatedSnapshot(const DesignValues& values, std::string* error = nullptr)
{
    calc::DesignRow row;
    for (const auto& [column, text] : values) {
        row[column] = text;
        row.given[static_cast<std::size_t>(column)] = true;
    }
    calc::RowOutcome outcome;
    calc::CalculateDesign(row, outcome);
    if (error)
        *error = outcome.error;
    return outcome.calculated ? calc::SnapshotOf(row, outcome) : core::DesignSnapshot{};
}
