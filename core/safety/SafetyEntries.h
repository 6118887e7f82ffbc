#pragma once
// The engineer's safety values as typed (in the dialog, or a batch's
// columns), each with the problem that keeps it from being used.

#include "NumberText.h"
#include "SafetyCheck.h"
#include "SafetyFields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace core {


struct SafetyEntry {
    std::string text;
    std::string problem;  // empty when the text is usable
};

struct SafetyEntries {
    std::array<SafetyEntry, kSafetyFieldCount> fields;

    // Texts in the order of SafetyField, without problems.
    static SafetyEntries FromTexts(const std::array<std::string, kSafetyFieldCount>& texts);

    SafetyEntry& operator[](SafetyField f) { return fields[static_cast<std::size_t>(f)]; }
    const SafetyEntry& operator[](SafetyField f) const { return fields[static_cast<std::size_t>(f)]; }
    // The first field with a problem, in field order.
    std::optional<SafetyField> FirstProblem() const;
};

// Reads the texts in `format`: the inputs when every text is usable, and
// nothing otherwise; each field's problem is set either way.
std::optional<SafetyInputs> ReadSafetyEntries(SafetyEntries& entries, const NumberFormat& format);

// The rods alone, as a plan draws them: their layout when the rod values
// are usable, whatever the rest of the study holds; nothing otherwise.
std::optional<RodLayout> ReadRodLayout(SafetyEntries& entries, const NumberFormat& format);

// A conductor of the list by its name ("2/0") or as the list shows it
// ("2/0 AWG"); none for anything else.
const ConductorSize* ListedConductor(std::string name);

}  // namespace core
