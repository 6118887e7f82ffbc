#pragma once
// What IEEE Std 80's simplified equations need of a layout: the effective
// number of parallel conductors n = na · nb · nc · nd (IEEE 80-2013,
// eqs. 85–89) from its figures, and whether its conductors lie on a mesh
// of even spacings the equations were made for, or why not.

#include "GridLayout.h"
#include "LayoutFigures.h"

#include <optional>
#include <string>

namespace core {

struct ParallelConductors {
    double na = 0, nb = 1, nc = 1, nd = 1;
    double n = 0;
};

// na = 2 LC / Lp; nb = √(Lp / (4 √A)); nc = (Lx Ly / A)^(0,7 A / (Lx Ly));
// nd = Dm / √(Lx² + Ly²). A square has nb = nc = nd = 1, a rectangle nc =
// nd = 1, as the standard says.
ParallelConductors ParallelConductorsOf(const LayoutFigures& figures);

// The spacings of a mesh of conductors that run across and along only,
// each group at even steps from the first.
struct MeshSpacings {
    double across = 0;  // between the conductors running along y, m
    double along = 0;   // between those running along x, m
};
struct MeshShape {
    std::optional<MeshSpacings> spacings;
    std::string whyNot;  // when there are none: what keeps the equations from the layout
};
MeshShape MeshShapeOf(const GridLayout& layout);

}  // namespace core
