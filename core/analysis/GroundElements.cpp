/*
 * Turns a grid and its rods into straight elements, each within one soil layer. Conductor
 * positions are spread over the sides first, every span between neighbouring crossings is then cut
 * into pieces, and the rods follow, cut at the interfaces as well. Spans are cut one by one, so
 * elements of crossing conductors share end points. Unusable sizes throw, and a rod end that had
 * to be moved leaves a note in the mesh.
 */
#include "GroundElements.h"

#include "Errors.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr double kRodEndShift = 0.001;  // m, off an interface a rod would end on

// The positions of a group's conductors across the side they are spread on.
std::vector<double> spread(double side, std::int32_t count)
{
    // Needs a count of two or more for both edges to be occupied; MeshGround checks this first.
    // The last position is `side` itself, free of rounding: a side of 10 with 5 conductors gives
    // 0, 2.5, 5, 7.5, 10.
    std::vector<double> at(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        at[static_cast<std::size_t>(i)] = i == count - 1 ? side : side * i / (count - 1);
    return at;
}

// Break points from `from` to `to` in pieces no longer than `longest`,
// the first and last halved when their end is marked.
std::vector<double> breaks(double from, double to, double longest, bool halveFirst, bool halveLast)
{
    const double length = to - from;
    // The small allowance keeps rounding from adding a piece when the length is a whole multiple
    // of `longest`. A length of 10 with `longest` 4 gives 3 pieces of 3.33.
    const auto pieces = static_cast<std::size_t>(std::max(1.0, std::ceil(length / longest - 1e-9)));
    std::vector<double> at;
    at.reserve(pieces + 3);
    for (std::size_t i = 0; i <= pieces; ++i)
        at.push_back(i == pieces ? to : from + length * static_cast<double>(i) / static_cast<double>(pieces));
    const double piece = length / static_cast<double>(pieces);
    if (halveFirst)
        at.push_back(from + piece / 2);
    if (halveLast)
        at.push_back(to - piece / 2);
    std::sort(at.begin(), at.end());
    // A single piece halved at both ends gets its middle twice; left in, the duplicate would make
    // an element of zero length.
    at.erase(std::unique(at.begin(), at.end(), [](double p, double q) { return std::abs(p - q) < 1e-12; }), at.end());
    return at;
}

bool hasRodAt(const std::vector<RodPosition>& rods, double x, double y)
{
    return std::any_of(rods.begin(), rods.end(), [&](const RodPosition& r) {
        return std::abs(r.x - x) < 1e-9 && std::abs(r.y - y) < 1e-9;
    });
}

}  // namespace

double GroundElement::Length() const { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

Point3 GroundElement::Middle() const { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

int LayeredEarth::LayerAt(double depth) const
{
    // With interfaces at 2 and 5, depth 2 gives layer 0, depth 3 layer 1 and depth 6 layer 2.
    // Uniform soil has no interfaces and gives 0.
    int layer = 0;
    while (layer < static_cast<int>(interfaces.size()) && depth > interfaces[static_cast<std::size_t>(layer)])
        ++layer;
    return layer;
}

GroundMesh MeshGround(const GroundConductors& in, const LayeredEarth& earth, double maxElement)
{
    const GridGeometry& g = in.grid;
    if (g.nConductorAncho < 2 || g.nConductorLargo < 2)
        throw Exception("The grid needs at least two conductors each way.");
    // Written as negated comparisons so that NaN is refused too.
    if (!(maxElement > 0) || !(g.largo > 0) || !(g.ancho > 0) || !(in.conductorRadius > 0))
        throw Exception("The grid's sizes must be positive.");

    GroundMesh mesh;
    const std::vector<double> xs = spread(g.ancho, g.nConductorAncho);
    const std::vector<double> ys = spread(g.largo, g.nConductorLargo);
    const double h = g.profundidad;
    const int gridLayer = earth.LayerAt(h);
    const auto add = [&](Point3 a, Point3 b, double radius, int layer, bool rod) {
        mesh.elements.push_back({a, b, radius, layer, rod});
    };
    // A crossing is marked when a conductor ends there or a rod stands on it.
    const auto marked = [&](double x, double y, bool end) { return end || hasRodAt(in.rods, x, y); };

    for (const double x : xs) {  // the width group, along y
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const std::vector<double> at = breaks(ys[j], ys[j + 1], maxElement, marked(x, ys[j], j == 0),
                                                  marked(x, ys[j + 1], j + 2 == ys.size()));
            for (std::size_t k = 0; k + 1 < at.size(); ++k)
                add({x, at[k], h}, {x, at[k + 1], h}, in.conductorRadius, gridLayer, false);
        }
    }
    for (const double y : ys) {  // the length group, along x
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const std::vector<double> at = breaks(xs[i], xs[i + 1], maxElement, marked(xs[i], y, i == 0),
                                                  marked(xs[i + 1], y, i + 2 == xs.size()));
            for (std::size_t k = 0; k + 1 < at.size(); ++k)
                add({at[k], y, h}, {at[k + 1], y, h}, in.conductorRadius, gridLayer, false);
        }
    }

    if (in.rods.empty())
        return mesh;
    if (!(in.rodLength > 0) || !(in.rodRadius > 0))
        throw Exception("The rods' sizes must be positive.");
    double bottom = h + in.rodLength;
    for (const double depth : earth.interfaces) {
        // An end within half a millimetre of an interface moves to 1 mm above it, so the cuts
        // below leave no sliver beyond it.
        if (std::abs(bottom - depth) < kRodEndShift / 2) {
            bottom = depth - kRodEndShift;
            mesh.notes.push_back("Las barras terminan en el límite entre estratos: se acortaron 1 mm para el cálculo.");
            break;
        }
    }
    // Pieces between the interfaces the rods cross, each in one layer.
    std::vector<double> cuts{h};
    // Relies on interfaces in increasing order to keep the cuts sorted. A grid at 0.5 with rods of
    // 3 and an interface at 2 gives cuts 0.5, 2, 3.5.
    for (const double depth : earth.interfaces) {
        if (depth > h + 1e-9 && depth < bottom - 1e-9)
            cuts.push_back(depth);
    }
    cuts.push_back(bottom);
    for (const RodPosition& rod : in.rods) {
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            const std::vector<double> at = breaks(cuts[c], cuts[c + 1], maxElement, c == 0, false);
            // Taken at the middle, since a cut lying on an interface would count as the layer
            // above.
            const int layer = earth.LayerAt((cuts[c] + cuts[c + 1]) / 2);
            for (std::size_t k = 0; k + 1 < at.size(); ++k)
                add({rod.x, rod.y, at[k]}, {rod.x, rod.y, at[k + 1]}, in.rodRadius, layer, true);
        }
    }
    return mesh;
}

}  // namespace core
