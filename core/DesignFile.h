#pragma once
// A design kept in a file (".zendrilo"): JSON in UTF-8, keys in a stable
// order and indented so that files diff well. It holds the input texts
// exactly as typed (the hidden layer fields too), the layer rows shown, the
// dose list's selection, the report's title block and the safety check's
// values, and the soil survey (readings and the model used) when there is
// one; no results, which are computed again. docs/archivo-de-diseno.md
// describes every key.
//
// Reading never trusts the file: anything but a design this version
// writes is refused with the key and the problem, and nothing is half read.

#include "DesignFields.h"
#include "DesignSoil.h"
#include "NumberText.h"
#include "SafetyEntries.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kDesignFileFormat = "zendrilo-diseno";
inline constexpr int kDesignFileVersion = 1;
inline constexpr std::size_t kDesignFileMaxBytes = 1 << 20;
// The longest title-block text and safety text the dialog takes.
inline constexpr std::size_t kTitleTextMaxLength = 200;
inline constexpr std::size_t kSafetyTextMaxLength = 40;

struct DesignTitleBlock {
    std::string proyecto;
    std::string cliente;
    std::string ubicacion;
    std::string elaboradoPor;

    bool operator==(const DesignTitleBlock&) const = default;
};

// What the report dialog holds of a design: its title block (not the date)
// and the safety check's values.
struct DesignReportEntries {
    DesignTitleBlock title;
    std::array<std::string, kSafetyFieldCount> safety;  // by SafetyField, as typed
    bool includeSafety = false;

    bool operator==(const DesignReportEntries&) const = default;
};

struct DesignDocument {
    std::array<std::string, kInputFieldCount> texts;  // by InputField
    std::int32_t shownLayers = 2;                      // the layer rows shown, 2 to 4
    std::optional<std::string> doseSelected;           // the dose list's selected code, if any
    DesignReportEntries report;
    DesignSoil soil;  // the Wenner readings and the model used, if any

    std::string& operator[](InputField f) { return texts[static_cast<std::size_t>(f)]; }
    const std::string& operator[](InputField f) const { return texts[static_cast<std::size_t>(f)]; }
    bool operator==(const DesignDocument&) const = default;
};

// A file that cannot be read: `what()` names the key (where one is to
// blame) and the problem, in Spanish, for the box that says so.
class DesignFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file's text for `design`, whose numbers are written in `format`.
std::string WriteDesignFile(const DesignDocument& design, const NumberFormat& format);

// The design in `bytes`, its numbers converted to `format`'s decimal symbol.
DesignDocument ReadDesignFile(std::string_view bytes, const NumberFormat& format);

}  // namespace core
