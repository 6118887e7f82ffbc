#pragma once
// Where a design's layout came from, kept with it so its dialog reopens
// where it was: a shape and its values (an outline, the rods over it, a
// fence), or a drawing imported with its layers' mapping; and whether the
// table was edited by hand since.

#include "DxfLayout.h"
#include "GridLayout.h"
#include "LayoutShapes.h"
#include "NumberText.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {

enum class ShapeKind { Rectangle, L, T, U, Tightened };
inline constexpr int kShapeKinds = 5;

struct ShapeRods {
    RodPlacement placement = RodPlacement::Corners;
    int every = 2;  // along the outline, every k-th joint
    double length = 3;
    double diameter = 0.016;

    bool operator==(const ShapeRods&) const = default;
};

// The values of a shape, in metres. `cutWidth` and `cutLength` are the L's
// notch, the T's stem width and bar length, the U's arm width and base
// length.
struct ShapeValues {
    ShapeKind kind = ShapeKind::Rectangle;
    double width = 40, length = 60;
    int nAcross = 5, nAlong = 7;                  // the rectangle's and the tightened one's conductors
    double cutWidth = 20, cutLength = 30;         // L, T, U
    double spacingAcross = 5, spacingAlong = 5;   // L, T, U
    double ratio = 1.5;                           // the tightened rectangle's
    LaidConductor size;
    bool diagonals = false;
    std::optional<FenceShape> fence;
    std::optional<ShapeRods> rods;

    bool operator==(const ShapeValues&) const = default;
};

// "Rectángulo", "Forma en L", ...
const char* ShapeName(ShapeKind kind);

// The layout of the values; throws core::Exception saying which value
// makes no grid (a notch as wide as the outline, a spacing of nothing, a
// grid of more conductors than a yard has).
GridLayout LayoutOfShape(const ShapeValues& values);

struct ImportedDrawing {
    std::string file;  // its name, as the user picked it
    std::vector<std::pair<std::string, LayerMapping>> layers;
    DxfImportSettings settings;

    bool operator==(const ImportedDrawing&) const = default;
};

struct LayoutSource {
    std::optional<ShapeValues> shape;
    std::optional<ImportedDrawing> imported;
    bool edited = false;  // changed in the table since

    bool operator==(const LayoutSource&) const = default;
};

// The line that says what a design's layout is: "Trazado importado: 412
// conductores, 38 barras, 1.659 m, 5.292 m²", or the shape's name first.
std::string LayoutSummary(const GridLayout& layout, const std::optional<LayoutSource>& source,
                          const NumberFormat& format);

}  // namespace core
