// A DXF drawing from anywhere: refused with a reason, or a drawing whose
// pieces are finite and within its bounds; mapped by the program's own
// layer names it gives a layout within the yard's bounds, or a refusal.
// Never a crash, an endless loop, or memory beyond the reader's limits.
#include "DxfLayout.h"
#include "FuzzSymbols.h"
#include "LayoutCsv.h"
#include "LayoutFigures.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool finite(const core::DxfPoint& p)
{
    return std::abs(p.x) <= core::kDxfFarthest && std::abs(p.y) <= core::kDxfFarthest &&
           std::abs(p.z) <= core::kDxfFarthest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    core::DxfDrawing drawing;
    try {
        drawing = core::ReadDxf(input, 1);
    } catch (const core::DxfError& error) {
        if (std::string(error.what()).empty())
            FuzzFailure("a refusal without a reason", input);
        return 0;
    }
    std::vector<core::LayerMapping> mapping;
    for (const core::DxfLayer& layer : drawing.layers) {
        for (const core::DxfSegment& s : layer.segments) {
            if (!finite(s.a) || !finite(s.b))
                FuzzFailure("a piece beyond the drawing's bounds", input);
        }
        for (const core::DxfMark& m : layer.marks) {
            if (!finite(m.at))
                FuzzFailure("a mark beyond the drawing's bounds", input);
        }
        mapping.push_back(core::DefaultLayerMapping(layer.name));
    }
    try {
        const core::DxfImport imported = core::LayoutFromDxf(drawing, mapping, {});
        if (imported.layout.conductors.empty())
            FuzzFailure("a layout without grid conductors", input);
        // Measuring is quadratic in the conductors: a yard's worth at most.
        if (imported.layout.conductors.size() <= 500) {
            const core::LayoutFigures f = core::MeasureLayout(imported.layout);
            if (!std::isfinite(f.area) || !std::isfinite(f.conductorLength))
                FuzzFailure("a layout whose figures are not finite", input);
        }
        for (const core::LayoutConductor& c : imported.layout.conductors) {
            if (!(c.depth > 0) || std::abs(c.a.x) > core::kLayoutFarthest || std::abs(c.b.y) > core::kLayoutFarthest)
                FuzzFailure("a conductor not buried or beyond the yard's bounds", input);
        }
    } catch (const core::DxfError& error) {
        if (std::string(error.what()).empty())
            FuzzFailure("a refusal without a reason", input);
    }
    return 0;
}
