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

#include "DesignDocument.h"
#include "NumberText.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kDesignFileFormat = "zendrilo-diseno";
// 2: the safety study (fault, conductor, rods); 3: review and revision; 4: a
// layout in place of the rectangle; 5: where the layout came from; 6: the
// last numerical analysis; 7: the unit costs. A design is written in the oldest version that
// holds it, which older readers open.
inline constexpr int kDesignFileVersion = 7;
inline constexpr int kDesignFileVersionWithAnalysis = 6;
inline constexpr int kDesignFileVersionWithLayoutSource = 5;
inline constexpr int kDesignFileVersionWithLayout = 4;
inline constexpr int kDesignFileVersionWithoutLayout = 3;
// Room for an analysis's three largest maps.
inline constexpr std::size_t kDesignFileMaxBytes = std::size_t{32} << 20;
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
