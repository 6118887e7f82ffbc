// A layout file from anywhere: refused naming the file (and its line where
// it has one), or a layout whose grid has conductors of some length, buried,
// rods of some length, every coordinate within the yard's bounds; and what
// it measures is finite.
#include "FuzzSymbols.h"
#include "LayoutCsv.h"
#include "LayoutFigures.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool inBounds(core::LayoutPoint p)
{
    return std::abs(p.x) <= core::kLayoutFarthest && std::abs(p.y) <= core::kLayoutFarthest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto [separator, format, input] = SheetOf(data, size);
    core::LayoutCsv file;
    try {
        file = core::ReadLayoutCsv(input, "trazado.csv", separator, format, {0.5, 3, 0.01, 0.016});
    } catch (const core::LayoutCsvError& error) {
        if (std::string(error.what()).rfind("trazado.csv", 0) != 0)
            FuzzFailure("a refusal that names no file", input);
        return 0;
    }
    const core::GridLayout& l = file.layout;
    if (l.conductors.empty())
        FuzzFailure("a layout without grid conductors", input);
    for (const core::LayoutConductor& c : l.conductors) {
        if (!(c.depth > 0) || !(c.diameter > 0) || c.a == c.b || !inBounds(c.a) || !inBounds(c.b))
            FuzzFailure("a grid conductor out of bounds, above ground or of no length", input);
    }
    for (const core::LayoutRod& rod : l.rods) {
        if (!(rod.length > 0) || !(rod.top >= 0) || !inBounds(rod.at))
            FuzzFailure("a rod of no length or above ground", input);
    }
    const core::LayoutFigures f = core::MeasureLayout(l);
    if (!std::isfinite(f.area) || !std::isfinite(f.perimeter) || !(f.conductorLength > 0))
        FuzzFailure("figures that are not finite", input);
    return 0;
}
