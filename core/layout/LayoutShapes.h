#pragma once
// Layouts from a few values, as an engineer sketches a yard: an L, T or U
// outline meshed at a spacing each way, a rectangle whose meshes tighten
// toward its edge, diagonals across a rectangle, a fence a distance off the
// outline with its posts, and rods over a layout at its corners, along its
// outline or at every joint. The design dialog and the optimiser both make
// their layouts here.

#include "GridLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

// The conductors' depth and diameter, m.
struct LaidConductor {
    double depth = 0.5;
    double diameter = 0.0105;

    bool operator==(const LaidConductor&) const = default;
};

// An outline of sides across and along only (anticlockwise or not) meshed
// by conductors every `across` (m, between those running along y) and
// `along` (between those running along x), starting from its lowest-left
// corner, each cut where it leaves the outline; every side is a conductor.
// Empty for an outline that is not such a polygon or a spacing not positive.
GridLayout MeshedOutline(const std::vector<LayoutPoint>& outline, double across, double along, const LaidConductor& size);

// The outlines, from the origin. An L: `width` × `length` less the
// `notchWidth` × `notchLength` at its upper right. A T: a bar `barLength`
// high across the top of `width` × `length`, and a stem `stemWidth` wide
// in its middle. A U: a base `baseLength` high, and two arms
// `armWidth` wide up the sides.
std::vector<LayoutPoint> LOutline(double width, double length, double notchWidth, double notchLength);
std::vector<LayoutPoint> TOutline(double width, double length, double barLength, double stemWidth);
std::vector<LayoutPoint> UOutline(double width, double length, double baseLength, double armWidth);

// A rectangle of `nAcross` × `nAlong` conductors whose spacing grows from
// each edge to the middle by `ratio` (1: even), both ends on the sides.
GridLayout TightenedRectangle(double width, double length, int nAcross, int nAlong, double ratio,
                              const LaidConductor& size);

// Both diagonals of the layout's outline box, added to it.
void AddDiagonals(GridLayout& layout, const LaidConductor& size);

// A fence `offset` m outside (negative: inside) the layout's outline: its
// lines, and posts from the surface every `postSpacing` m or closer along
// each side, at its corners too. `group` empty: bonded to the grid;
// otherwise that separate group. Nothing when the layout has no outline.
struct FenceShape {
    double offset = 1;
    double postSpacing = 3;
    double postLength = 0.8;
    double postDiameter = 0.05;
    std::string group;

    bool operator==(const FenceShape&) const = default;
};
void AddFence(GridLayout& layout, const FenceShape& fence);

// Rods over the layout's grid: at its outline's corners, at every k-th
// joint along its outline from its first corner (the corners always), or
// at every joint; each `length` long from the conductors' depth.
enum class RodPlacement { Corners, Outline, Joints };
void AddRods(GridLayout& layout, RodPlacement placement, int every, double length, double diameter);

}  // namespace core
