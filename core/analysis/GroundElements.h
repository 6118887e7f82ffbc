#pragma once
// The grid and its rods as the numerical analysis sees them: straight
// elements of bare conductor, each leaking a uniform current into the soil
// layer it lies in. Conductors are split at every crossing, rod top and
// layer interface, then into elements no longer than asked; the elements
// at conductor ends, corners and rod tops, where the current crowds, are
// halved.
//
// Coordinates in metres: x across the width and y along the length from
// the grid's corner, as the plan draws them; z the depth below the surface.

#include "GridGeometry.h"
#include "GridRods.h"

#include <cstddef>
#include <string>
#include <vector>

namespace core {

struct Point3 {
    double x = 0, y = 0, z = 0;
};

struct GroundElement {
    Point3 a, b;         // its ends
    double radius = 0;   // m
    int layer = 0;       // the soil layer it lies in, 0 the top one
    bool rod = false;    // part of a rod rather than of the grid

    double Length() const;
    Point3 Middle() const;
};

// The soil's layers: resistivities from the top, and the depths of the
// interfaces between them (one fewer); the last layer is unbounded.
struct LayeredEarth {
    std::vector<double> rho;         // Ω·m
    std::vector<double> interfaces;  // m below the surface, increasing

    int LayerAt(double depth) const;  // an interface belongs to the layer above it
};

struct GroundConductors {
    GridGeometry grid;
    double conductorRadius = 0;  // m
    std::vector<RodPosition> rods;
    double rodLength = 0;  // m
    double rodRadius = 0;  // m
};

struct GroundMesh {
    std::vector<GroundElement> elements;
    // What the mesh changed to be solvable, said to the engineer.
    std::vector<std::string> notes;
};

// Elements no longer than `maxElement` (m) over the grid's conductors and
// its rods, split where `earth` changes layer.
GroundMesh MeshGround(const GroundConductors& conductors, const LayeredEarth& earth, double maxElement);

}  // namespace core
