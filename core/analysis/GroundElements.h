#pragma once
// The layout's metal as the numerical analysis sees it: straight elements
// of bare conductor, each leaking a uniform current into the soil layer it
// lies in. Conductors are split at every crossing, T-joint and rod of their
// own metal, and rods at every layer interface, then into elements no
// longer than asked; the elements at conductor ends and rod tops, where
// the current crowds, are halved.
//
// Coordinates in metres: x across the width and y along the length from
// the layout's origin, as the plan draws them; z the depth below the
// surface.

#include "GridLayout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace core {

struct Point3 {
    double x = 0, y = 0, z = 0;

    bool operator==(const Point3&) const = default;
};

struct GroundElement {
    Point3 a, b;         // its ends
    double radius = 0;   // m
    int layer = 0;       // the soil layer it lies in, 0 the top one
    bool rod = false;    // part of a rod rather than of a conductor
    int group = 0;       // 0 the grid, k the layout's k-th separate group

    double Length() const;
    Point3 Middle() const;

    bool operator==(const GroundElement&) const = default;
};

// The soil's layers: resistivities from the top, and the depths of the
// interfaces between them (one fewer); the last layer is unbounded.
struct LayeredEarth {
    std::vector<double> rho;         // Ω·m
    std::vector<double> interfaces;  // m below the surface, increasing

    int LayerAt(double depth) const;  // an interface belongs to the layer above it

    bool operator==(const LayeredEarth&) const = default;
};

struct GroundMesh {
    std::vector<GroundElement> elements;
    // What the mesh changed to be solvable, said to the engineer.
    std::vector<std::string> notes;
};

// Elements no longer than `maxElement` (m) over the layout's grid and its
// separate metal (fence lines are no metal in the soil), split where
// `earth` changes layer. Throws Exception for metal it cannot take.
GroundMesh MeshGround(const GridLayout& layout, const LayeredEarth& earth, double maxElement);

// The metal's length (m) before it is cut into elements.
double MetalLength(const GridLayout& layout);

}  // namespace core
