#pragma once
// One design of a batch, as the design window would take it: each value
// pasted into its field and the field left, the layer count typed as its
// digit, then "Calcular". The outcome holds the four result texts and the
// message of the box that would have appeared (empty when none would).

#include "BatchColumns.h"
#include "Calculation.h"
#include "DesignSnapshot.h"

#include <array>
#include <optional>
#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

struct DesignRow {
    std::array<std::string_view, kColumnCount> values{};
    std::array<bool, kColumnCount> given{};  // the header has the column

    std::string_view& operator[](Column c) { return values[static_cast<std::size_t>(c)]; }
    std::string_view operator[](Column c) const { return values[static_cast<std::size_t>(c)]; }
};

struct RowOutcome {
    std::string bolsas;
    std::string rhoEq;
    std::string rhoEqFactor;
    std::string resistencia;
    std::string error;
    // What a calculation that ran to its end left, for the report.
    bool calculated = false;
    core::DesignState state;
    core::CalculationValues values;
    std::optional<core::GridLayout> layout;  // the row's layout file, when it names one

    void Clear();
};

// The calculated design of a row as a report shows it, with the format its
// texts were read in; only for an outcome that was calculated.
core::DesignSnapshot SnapshotOf(const DesignRow& row, const RowOutcome& outcome, const core::NumberFormat& format);

// Reads the row's texts in `format`, as the window reads its fields in the
// regional one; over `layout` in place of the rectangle when there is one.
void CalculateDesign(const DesignRow& row, RowOutcome& outcome, const core::NumberFormat& format,
                     const std::optional<core::GridLayout>& layout = std::nullopt);

// The text a column puts in its field: a missing column leaves the field's
// start text.
std::string_view EnteredText(const DesignRow& row, Column column);

}  // namespace calc
