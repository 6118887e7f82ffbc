/*
 * Sorts a layout into the places where voltages are looked for and answers point queries about
 * them. The constructor does the gathering once: fences split by whether they name a group, posts
 * that reach the surface, and two boxes grown point by point. The queries after it only read those
 * members, and the two fence queries share one distance test. CornerMeshOf works apart from the
 * class, on the layout and outline it is handed, and relies on ClipsInto to prove its mesh empty.
 */
#include "SurfaceRegions.h"

#include "LayoutFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

namespace {

constexpr double kOnEdge = 1e-9;  // m: a point this near the outline is on it

// The first point replaces the box instead of widening it; otherwise the zeros of a fresh PlanBox
// would pull the origin in. A first point (5, 7) gives 5..5 by 7..7, not 0..5 by 0..7. The caller
// keeps `first` for as long as it grows the same box.
void extend(PlanBox& box, const LayoutPoint& p, bool& first)
{
    if (first) {
        box = {p.x, p.x, p.y, p.y};
        first = false;
        return;
    }
    box.x0 = std::min(box.x0, p.x);
    box.x1 = std::max(box.x1, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.y1 = std::max(box.y1, p.y);
}

// A null `group` takes every line given; an empty list is near nothing. The slack of kOnEdge keeps
// a point exactly at arm's reach from being lost to rounding.
bool nearAny(const std::vector<FenceLine>& lines, const std::string* group, double x, double y)
{
    return std::any_of(lines.begin(), lines.end(), [&](const FenceLine& f) {
        return (group == nullptr || f.group == *group) && DistanceToSegment({x, y}, f.a, f.b) <= kFenceReach + kOnEdge;
    });
}

}  // namespace

bool ClipsInto(const LayoutPoint& a, const LayoutPoint& b, const PlanBox& box)
{
    double from = 0, to = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double start[2] = {a.x, a.y};
    const double low[2] = {box.x0, box.y0}, high[2] = {box.x1, box.y1};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement along this axis the divisions below would be by zero. The start alone
        // decides, and a segment running along a side counts as outside.
        if (d[axis] == 0) {
            if (!(start[axis] > low[axis] && start[axis] < high[axis]))
                return false;
            continue;
        }
        double t0 = (low[axis] - start[axis]) / d[axis], t1 = (high[axis] - start[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
    }
    // Strict, so a segment that only touches a corner or ends on a side, where from equals to,
    // does not count.
    return from < to;
}

SurfaceRegions::SurfaceRegions(const GridLayout& layout) : outline_(MeasureLayout(layout).outline)
{
    for (const FenceLine& f : layout.fences)
        (f.group.empty() ? gridFences_ : separateFences_).push_back(f);
    bool first = true;
    // The calls share `first`, so the grid's metal, the separate groups' and the fences grow a
    // single box.
    const auto metal = [&](const std::vector<LayoutConductor>& conductors, const std::vector<LayoutRod>& rods) {
        for (const LayoutConductor& c : conductors) {
            extend(metal_, c.a, first);
            extend(metal_, c.b, first);
        }
        for (const LayoutRod& r : rods) {
            extend(metal_, r.at, first);
            if (r.top <= kOnEdge)
                posts_.push_back(r.at);
        }
    };
    metal(layout.conductors, layout.rods);
    for (const MetalGroup& g : layout.separate)
        metal(g.conductors, g.rods);
    for (const FenceLine& f : layout.fences) {
        extend(metal_, f.a, first);
        extend(metal_, f.b, first);
    }
    // A second box needs its own flag. A fence's reach extends farthest along either axis at its
    // ends, so widening around both ends covers the whole line: an end at (10, 0) adds 9..11 by
    // -1..1.
    bool firstTouch = true;
    for (const LayoutPoint& p : outline_)
        extend(touchBox_, p, firstTouch);
    for (const FenceLine& f : gridFences_) {
        for (const LayoutPoint& p : {f.a, f.b}) {
            extend(touchBox_, {p.x - kFenceReach, p.y - kFenceReach}, firstTouch);
            extend(touchBox_, {p.x + kFenceReach, p.y + kFenceReach}, firstTouch);
        }
    }
}

bool SurfaceRegions::Standable(double x, double y) const
{
    return std::none_of(posts_.begin(), posts_.end(),
                        [&](const LayoutPoint& p) { return std::hypot(x - p.x, y - p.y) < kFootRadius; });
}

bool SurfaceRegions::InTouchArea(double x, double y) const
{
    return InsideOrOn(outline_, {x, y}, kOnEdge) || nearAny(gridFences_, nullptr, x, y);
}

bool SurfaceRegions::NearFenceOf(const std::string& group, double x, double y) const
{
    return nearAny(separateFences_, &group, x, y);
}

bool SurfaceRegions::HasFence(const std::string& group) const
{
    return std::any_of(separateFences_.begin(), separateFences_.end(),
                       [&](const FenceLine& f) { return f.group == group; });
}

// The box is wider than the reach itself, at its corners for instance, so a point inside it still
// has to pass NearFenceOf. A group without fences gives nothing, not a box of zeros at the origin.
std::optional<PlanBox> SurfaceRegions::FenceBox(const std::string& group) const
{
    PlanBox box;
    bool first = true;
    for (const FenceLine& f : separateFences_) {
        if (f.group != group)
            continue;
        for (const LayoutPoint& p : {f.a, f.b}) {
            extend(box, {p.x - kFenceReach, p.y - kFenceReach}, first);
            extend(box, {p.x + kFenceReach, p.y + kFenceReach}, first);
        }
    }
    if (first)
        return std::nullopt;
    return box;
}

std::optional<CornerMesh> CornerMeshOf(const GridLayout& layout, const std::vector<LayoutPoint>& outline)
{
    if (outline.size() < 3)
        return std::nullopt;
    // Anticlockwise from the lowest-left corner: the next corner lies to its
    // right, the one before above it.
    const LayoutPoint c = outline.front();
    const LayoutPoint next = outline[1];
    const LayoutPoint before = outline.back();
    // Compared exactly: a corner even slightly off the axes yields no mesh.
    if (!(next.y == c.y && next.x > c.x && before.x == c.x && before.y > c.y))
        return std::nullopt;
    // Infinity stands for no conductor found yet. With the corner at (0, 0), conductors along y at
    // x = 5 and 10 and one along x at y = 4, all starting from the corner's sides, x1 becomes 5,
    // y1 becomes 4 and the centre (2.5, 2).
    double x1 = std::numeric_limits<double>::infinity();
    double y1 = std::numeric_limits<double>::infinity();
    for (const LayoutConductor& k : layout.conductors) {
        const double low = std::min(k.a.y, k.b.y), high = std::max(k.a.y, k.b.y);
        const double left = std::min(k.a.x, k.b.x), right = std::max(k.a.x, k.b.x);
        if (k.a.x == k.b.x && k.a.x > c.x + kOnEdge && low <= c.y + kOnEdge && high > c.y)
            x1 = std::min(x1, k.a.x);  // the next conductor along y from the corner's side
        if (k.a.y == k.b.y && k.a.y > c.y + kOnEdge && left <= c.x + kOnEdge && right > c.x)
            y1 = std::min(y1, k.a.y);
    }
    if (!std::isfinite(x1) || !std::isfinite(y1))
        return std::nullopt;
    // No conductor may pass through the mesh (a diagonal would): clipped to
    // the mesh's inside, each must come to nothing.
    const PlanBox inside{c.x + 1e-6, x1 - 1e-6, c.y + 1e-6, y1 - 1e-6};
    // The box is drawn in by a micrometre so that the conductors forming the mesh's sides stay out
    // of it. One that enters and stops inside rejects the mesh too.
    for (const LayoutConductor& k : layout.conductors) {
        if (ClipsInto(k.a, k.b, inside))
            return std::nullopt;
    }
    return CornerMesh{c, {c.x + (x1 - c.x) / 2, c.y + (y1 - c.y) / 2}};
}

}  // namespace core
