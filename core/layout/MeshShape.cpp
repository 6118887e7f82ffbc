/*
 * Computes the factors na to nd from a layout's measured figures, and separately tests whether its
 * conductors form a mesh of even spacings. The two functions share no state and need no order
 * between them. The mesh test sorts the conductors into two directions and asks evenStep for one
 * step in each; when either fails, it returns a reason instead of spacings.
 */
#include "MeshShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace core {

ParallelConductors ParallelConductorsOf(const LayoutFigures& f)
{
    ParallelConductors p;
    // Written as negations so that a NaN is turned away too; the caller then gets n = 0.
    if (!(f.perimeter > 0) || !(f.area > 0))
        return p;
    p.na = 2 * f.conductorLength / f.perimeter;
    p.nb = std::sqrt(f.perimeter / (4 * std::sqrt(f.area)));
    const double box = f.extentX * f.extentY;
    p.nc = std::pow(box / f.area, 0.7 * f.area / box);
    p.nd = f.largestDistance / std::hypot(f.extentX, f.extentY);
    p.n = p.na * p.nb * p.nc * p.nd;
    return p;
}

namespace {

// One even step between sorted distinct positions, or none.
std::optional<double> evenStep(std::vector<double> at, double tolerance)
{
    std::sort(at.begin(), at.end());
    // Conductors end to end on one line repeat its position and must count once; unique drops only
    // neighbours, hence the sort.
    at.erase(std::unique(at.begin(), at.end(), [&](double a, double b) { return std::abs(a - b) <= tolerance; }),
             at.end());
    if (at.size() < 2)
        return std::nullopt;
    const double step = (at.back() - at.front()) / static_cast<double>(at.size() - 1);
    for (std::size_t k = 0; k < at.size(); ++k) {
        // Measured from the first position, so errors do not add up: 0, 5, 11 gives a step of 5.5
        // and fails at 5.
        if (std::abs(at[k] - (at.front() + step * static_cast<double>(k))) > tolerance)
            return std::nullopt;
    }
    return step;
}

}  // namespace

MeshShape MeshShapeOf(const GridLayout& layout)
{
    MeshShape shape;
    double extent = 0;
    for (const LayoutConductor& c : layout.conductors)
        extent = std::max({extent, std::abs(c.a.x), std::abs(c.a.y), std::abs(c.b.x), std::abs(c.b.y)});
    // Grows with the largest coordinate: 60 m allows 0.06 mm.
    const double tolerance = 1e-6 * std::max(extent, 1.0);
    std::vector<double> across, along;  // x of those running along y; y of those running along x
    for (const LayoutConductor& c : layout.conductors) {
        if (std::abs(c.a.x - c.b.x) <= tolerance)
            across.push_back(c.a.x);
        else if (std::abs(c.a.y - c.b.y) <= tolerance)
            along.push_back(c.a.y);
        else {
            shape.whyNot = "tiene conductores que no corren a lo ancho ni a lo largo";
            return shape;
        }
    }
    const std::optional<double> dx = evenStep(across, tolerance);
    const std::optional<double> dy = evenStep(along, tolerance);
    if (!dx || !dy) {
        shape.whyNot = across.empty() || along.empty() ? "no tiene conductores en las dos direcciones"
                                                       : "sus conductores no están a distancias iguales";
        return shape;
    }
    shape.spacings = MeshSpacings{*dx, *dy};
    return shape;
}

}  // namespace core
