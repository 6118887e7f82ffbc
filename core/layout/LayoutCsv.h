#pragma once
// A layout from a CSV file "trazado", with the batch's conventions (the
// separator and the regional number symbols it is given, quotes, a byte
// order mark, UTF-8): a header naming the columns in any order and case,
// `tipo`, `x1` and `y1` required, `x2`, `y2`, `profundidad`, `largo`,
// `diametro` (mm) and `grupo` optional, then one element per record:
//   conductor  x1 y1 x2 y2 [profundidad] [diametro] [grupo]
//   barra      x1 y1 [profundidad: its top] [largo] [diametro] [grupo]
//   cerco      x1 y1 x2 y2 [grupo]   (a fence line at the surface)
// `grupo` empty or "malla" is the grid; any other name, that group of
// separate metal. Empty values take the design's. Conductors laid twice or
// overlapping on one line are merged, and counted.

#include "GridLayout.h"
#include "NumberText.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace core {

// What an empty value stands for: the design's own, in metres.
struct LayoutDefaults {
    double depth = 0;              // a conductor's depth and a rod's top
    double rodLength = 0;
    double conductorDiameter = 0;
    double rodDiameter = 0;
};

struct LayoutCsv {
    GridLayout layout;
    std::size_t merged = 0;  // conductors merged into others
};

// "trazado.csv, línea 7, columna x2: ...", or the file's whole problem.
class LayoutCsvError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kLayoutCsvMaxBytes = 4 << 20;
// Farther from the origin than this is no yard: a typing slip.
inline constexpr double kLayoutFarthest = 100000;  // m

// `name` is the file's as the messages say it. Nothing is half-read: the
// whole layout or the first problem.
LayoutCsv ReadLayoutCsv(std::string_view text, std::string_view name, char separator, const NumberFormat& format,
                        const LayoutDefaults& defaults);

}  // namespace core
