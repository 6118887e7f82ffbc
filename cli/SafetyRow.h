#pragma once
// The safety check of a calculated row, from its optional columns: the
// output columns it adds and the message of a row whose safety inputs
// cannot be used (its design results are kept).

#include "DesignRow.h"

#include "NumberText.h"
#include "SafetyCheck.h"
#include "SafetyEntries.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::array<std::string_view, 7> kSafetyOutputColumns{
    "gpr", "gpr_sin_producto", "e_contacto_tolerable", "e_paso_tolerable", "e_malla", "e_paso", "verificacion"};

// Last of all, with the safety check: the verdict that governs.
inline constexpr std::string_view kConclusionColumn = "conclusion";

// After those, when the sheet names any of the study's columns.
inline constexpr std::string_view kRodCountColumn = "barras_numero";
inline constexpr std::array<std::string_view, 7> kStudyOutputColumns{
    "df", "ig", "seccion_minima", "verificacion_conductor", kRodCountColumn, "lm", "ls"};

struct SafetyRow {
    std::array<std::string, kSafetyOutputColumns.size()> fields;  // in the order of kSafetyOutputColumns
    std::array<std::string, kStudyOutputColumns.size()> study;    // in the order of kStudyOutputColumns
    std::string error;                  // empty when the check ran
    std::optional<core::SafetyInputs> inputs;
    std::optional<core::SafetyResult> result;
};

// The text of a safety value in a row: a missing or empty column is the
// default a user would type in `format`.
std::string SafetyText(const DesignRow& row, core::SafetyField field, const core::NumberFormat& format);

// Only for a row whose design was calculated, its texts read in `format`.
// Missing or empty columns take the dialog's defaults.
void CheckRowSafety(const DesignRow& row, const RowOutcome& outcome, const core::NumberFormat& format,
                    SafetyRow& safety);

}  // namespace calc
