/*
 * Builds the plan of a rectangular grid from its sides and conductor counts, looks up separate
 * metal by name, and answers where a point stands against a segment or a polygon. The polygon test
 * leans on the segment distance for its edges, then counts crossings for the inside. Nothing is
 * kept between calls.
 */
#include "GridLayout.h"

#include <algorithm>
#include <cmath>

namespace core {

// Names match exactly, case included. The reference points into `separate`, so a later call that
// adds a group may leave it dangling.
MetalGroup& GroupNamed(GridLayout& layout, const std::string& name)
{
    for (MetalGroup& g : layout.separate) {
        if (g.name == name)
            return g;
    }
    layout.separate.push_back({name, {}, {}});
    return layout.separate.back();
}

double DistanceToSegment(const LayoutPoint& p, const LayoutPoint& a, const LayoutPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // A segment of no length is measured from `a`. Otherwise the foot is clamped to the ends: p
    // (5, 3) against (0, 0)–(4, 0) gives 20/16 = 1.25, held to 1, so the distance is taken from
    // (4, 0).
    const double s = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + dx * s), p.y - (a.y + dy * s));
}

bool InsideOrOn(const std::vector<LayoutPoint>& polygon, const LayoutPoint& p, double onEdge)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const LayoutPoint& a = polygon[k];
        const LayoutPoint& b = polygon[(k + 1) % n];
        if (DistanceToSegment(p, a, b) <= onEdge)
            return true;
        // Counts the sides a ray toward +x crosses. The strict test on each end counts a shared
        // vertex once and skips level sides, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

GridLayout RectangleLayout(const RectangleShape& s, const std::vector<LayoutPoint>& rods, double rodLength,
                           double rodDiameter)
{
    GridLayout layout;
    // The last conductor of a group stands exactly on the far side, not
    // where the sum of the spacings rounds to.
    const auto at = [](int i, int n, double side) { return i == n - 1 ? side : side * i / (n - 1); };
    // With fewer than two there are no conductors this way, which also keeps n − 1 in `at` from
    // being zero. Four across 9 m stand at 0, 3, 6 and 9.
    if (s.nConductorAncho >= 2) {
        for (int i = 0; i < s.nConductorAncho; ++i) {
            const double x = at(i, s.nConductorAncho, s.ancho);
            layout.conductors.push_back({{x, 0}, {x, s.largo}, s.profundidad, s.conductorDiameter});
        }
    }
    if (s.nConductorLargo >= 2) {
        for (int j = 0; j < s.nConductorLargo; ++j) {
            const double y = at(j, s.nConductorLargo, s.largo);
            layout.conductors.push_back({{0, y}, {s.ancho, y}, s.profundidad, s.conductorDiameter});
        }
    }
    for (const LayoutPoint& rod : rods)
        layout.rods.push_back({rod, s.profundidad, rodLength, rodDiameter});
    return layout;
}

}  // namespace core
