#pragma once
// The grid's physical layout in plan and depth, in metres: the grid's
// conductors as straight segments, its rods, metal bonded to itself but not
// to the grid (a fence earthed on its own, a pipe), and the fence lines a
// person can touch. One document every consumer reads, whatever made it:
// the rectangle of the design's fields, a shape, a file.

#include <string>
#include <vector>

namespace core {

struct LayoutPoint {
    double x = 0, y = 0;  // m; x across the width, y along the length, from the lower left corner

    bool operator==(const LayoutPoint&) const = default;
};

struct LayoutConductor {
    LayoutPoint a, b;
    double depth = 0;     // m below the surface
    double diameter = 0;  // m

    bool operator==(const LayoutConductor&) const = default;
};

struct LayoutRod {
    LayoutPoint at;
    double top = 0;       // m below the surface
    double length = 0;    // m
    double diameter = 0;  // m

    bool operator==(const LayoutRod&) const = default;
};

// Metal bonded within itself, not to the grid.
struct MetalGroup {
    std::string name;
    std::vector<LayoutConductor> conductors;
    std::vector<LayoutRod> rods;

    bool operator==(const MetalGroup&) const = default;
};

// Where a person can touch metal at the surface: the grid's own (an empty
// group) or a separate group's.
struct FenceLine {
    LayoutPoint a, b;
    std::string group;

    bool operator==(const FenceLine&) const = default;
};

struct GridLayout {
    std::vector<LayoutConductor> conductors;  // the grid's
    std::vector<LayoutRod> rods;              // bonded to the grid
    std::vector<MetalGroup> separate;
    std::vector<FenceLine> fences;

    bool operator==(const GridLayout&) const = default;
};

// The separate group of that name, made empty at the end when there is none.
MetalGroup& GroupNamed(GridLayout& layout, const std::string& name);

// The distance in plan from `p` to the segment a–b.
double DistanceToSegment(const LayoutPoint& p, const LayoutPoint& a, const LayoutPoint& b);

// Whether `p` lies inside `polygon` or within `onEdge` of its sides.
bool InsideOrOn(const std::vector<LayoutPoint>& polygon, const LayoutPoint& p, double onEdge);

// The rectangle the design window's fields describe: `nConductorAncho`
// conductors spread across the width, each running the length, and
// `nConductorLargo` spread along the length, each running the width.
struct RectangleShape {
    double largo = 0, ancho = 0, profundidad = 0;  // m
    int nConductorAncho = 0, nConductorLargo = 0;
    double conductorDiameter = 0;  // m
};

// The rectangle's conductors exactly where the calculation puts them, and
// rods standing at `rods`, each `rodLength` long from the grid's depth.
GridLayout RectangleLayout(const RectangleShape& shape, const std::vector<LayoutPoint>& rods = {},
                           double rodLength = 0, double rodDiameter = 0);

}  // namespace core
