#pragma once
// What a layout's grid measures, derived once for every consumer: the
// length of its conductors LC and of its rods LR, its outline (the outer
// boundary of the conductors' plan, so an L-shape's notch is outside it)
// with the area A and perimeter Lp it encloses, its extents Lx and Ly, the
// largest distance Dm between two of its points, and its joints.

#include "GridLayout.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace core {

struct LayoutFigures {
    double conductorLength = 0;  // LC, m
    double planLength = 0;       // the same with a stretch laid twice once: its trench, m
    double rodLength = 0;        // LR, m
    std::vector<LayoutPoint> outline;  // anticlockwise, its corners only
    double area = 0;             // A, m²
    double perimeter = 0;        // Lp, m
    double extentX = 0, extentY = 0;  // Lx, Ly, m
    double largestDistance = 0;  // Dm, m
    // Where conductors meet or end: crossings, T-joints, corners and free
    // ends; a point where one conductor merely continues another is none.
    std::size_t joints = 0;
    // The same by kind, by the pieces of conductor leaving the point: four
    // or more, three, two at an angle, one.
    std::size_t crossings = 0, tees = 0, corners = 0, freeEnds = 0;
};

// The grid's conductors only: separate metal and fence lines are not the
// grid. A grid in pieces is outlined by the piece holding its lowest point.
LayoutFigures MeasureLayout(const GridLayout& layout);

// The depth of the grid's conductors when they all lie at one; none when
// they lie at several (or there are none).
std::optional<double> CommonDepth(const GridLayout& layout);
// That depth, or their mean weighted by length when they lie at several.
double GridDepth(const GridLayout& layout);

}  // namespace core
