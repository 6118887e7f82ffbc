/*
 * Builds grid layouts from a handful of numbers and adds to layouts already built. Outlines are
 * plain corner lists that the mesher cuts grid lines against, while the tightened rectangle lays
 * its lines directly. The functions that add diagonals, fences and rods work from the conductors
 * present when they are called, so the order of calls shapes the result: diagonals added first
 * contribute joints that rods can then take. Values that make no shape yield an empty layout or
 * leave the given one unchanged, without an error.
 */
#include "LayoutShapes.h"

#include "LayoutFigures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace core {

namespace {

constexpr double kOn = 1e-9;  // m: this near a side is on it

// Positions from `from` every `step` to `to`, the last exactly `to`, and
// every one of `extra` between them; sorted, each once.
std::vector<double> positions(double from, double to, double step, std::vector<double> extra)
{
    // Each position is computed from its index, so rounding does not build up along a long side.
    // From 0 to 10 by 4 this gives 0, 4 and 8, and 10 is added after; an extra at 6 falls in
    // between.
    for (long long i = 0; from + static_cast<double>(i) * step < to - kOn; ++i)
        extra.push_back(from + static_cast<double>(i) * step);
    extra.push_back(to);
    std::sort(extra.begin(), extra.end());
    // A corner that coincides with a regular position would otherwise lay two conductors on one
    // line.
    extra.erase(std::unique(extra.begin(), extra.end(), [](double a, double b) { return std::abs(a - b) <= kOn; }),
                extra.end());
    return extra;
}

// The pieces of the line at `at` (x when `vertical`) inside the outline,
// between the breakpoints `cuts` along it, joined where they meet.
void lineInside(const std::vector<LayoutPoint>& outline, double at, const std::vector<double>& cuts, bool vertical,
                const LaidConductor& size, GridLayout& layout)
{
    const auto point = [&](double along) { return vertical ? LayoutPoint{at, along} : LayoutPoint{along, at}; };
    std::optional<double> start;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        // The cuts include the coordinate of every corner, so the line cannot cross the outline
        // between two neighbouring cuts and the midpoint speaks for the whole piece. Points on the
        // boundary count as inside, which is what turns the sides into conductors.
        const bool in = InsideOrOn(outline, point((cuts[k] + cuts[k + 1]) / 2), kOn);
        if (in && !start)
            start = cuts[k];
        if (!in && start) {
            layout.conductors.push_back({point(*start), point(cuts[k]), size.depth, size.diameter});
            start.reset();
        }
    }
    // A run still open after the last cut ends at the far edge.
    if (start)
        layout.conductors.push_back({point(*start), point(cuts.back()), size.depth, size.diameter});
}

// Each grid joint once: ends and crossings, in the order first met.
std::vector<LayoutPoint> jointsOf(const GridLayout& layout)
{
    std::vector<LayoutPoint> all;
    std::map<std::pair<long long, long long>, bool> seen;
    const auto add = [&](LayoutPoint p) {
        // Points are compared on a micrometre grid, since the same joint reached from different
        // conductors can differ in its last digits.
        const auto key = std::make_pair(std::llround(p.x * 1e6), std::llround(p.y * 1e6));
        if (!seen.emplace(key, true).second)
            return;
        all.push_back(p);
    };
    const std::vector<LayoutConductor>& c = layout.conductors;
    for (std::size_t i = 0; i < c.size(); ++i) {
        add(c[i].a);
        add(c[i].b);
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            const double dx = c[i].b.x - c[i].a.x, dy = c[i].b.y - c[i].a.y;
            const double ex = c[j].b.x - c[j].a.x, ey = c[j].b.y - c[j].a.y;
            const double cross = dx * ey - dy * ex;
            // Parallel conductors have no single crossing; where they meet end to end, their ends
            // are already added.
            if (std::abs(cross) < 1e-12)
                continue;
            // Fractions along each conductor where the two lines meet; both must lie in 0 to 1,
            // ends included, so a T-joint counts. For (0,5)-(10,5) and (4,0)-(4,10), cross is 100,
            // s is 0.4 and t is 0.5, giving (4,5).
            const double s = ((c[j].a.x - c[i].a.x) * ey - (c[j].a.y - c[i].a.y) * ex) / cross;
            const double t = ((c[j].a.x - c[i].a.x) * dy - (c[j].a.y - c[i].a.y) * dx) / cross;
            if (s >= -1e-12 && s <= 1 + 1e-12 && t >= -1e-12 && t <= 1 + 1e-12)
                add({c[i].a.x + dx * s, c[i].a.y + dy * s});
        }
    }
    return all;
}

}  // namespace

GridLayout MeshedOutline(const std::vector<LayoutPoint>& outline, double across, double along, const LaidConductor& size)
{
    GridLayout layout;
    // The negated comparisons also turn away NaN, which fails every ordering test.
    if (outline.size() < 4 || !(across > 0) || !(along > 0) || !(size.depth > 0) || !(size.diameter > 0))
        return layout;
    std::vector<double> xs, ys;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const LayoutPoint a = outline[k], b = outline[(k + 1) % outline.size()];
        if (a.x != b.x && a.y != b.y)
            return layout;  // a side neither across nor along
        xs.push_back(a.x);
        ys.push_back(a.y);
    }
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    // The cap of 100000 spacings a side is checked before any positions are generated, as it
    // bounds the loop and the memory they take.
    if (!(*x1 - *x0 > 0) || !(*y1 - *y0 > 0) || (*x1 - *x0) / across > 1e5 || (*y1 - *y0) / along > 1e5)
        return layout;
    const std::vector<double> acrossAt = positions(*x0, *x1, across, xs);
    const std::vector<double> alongAt = positions(*y0, *y1, along, ys);
    // A step as long as the whole side adds no position of its own, so the cuts are just the
    // corner coordinates.
    const std::vector<double> yCuts = positions(*y0, *y1, *y1 - *y0, ys);
    const std::vector<double> xCuts = positions(*x0, *x1, *x1 - *x0, xs);
    for (const double x : acrossAt)
        lineInside(outline, x, yCuts, true, size, layout);
    for (const double y : alongAt)
        lineInside(outline, y, xCuts, false, size, layout);
    return layout;
}

// The inner corner is at (x, y): 30 by 20 with a 10 by 5 notch puts it at (20, 15). The corners
// run anticlockwise.
std::vector<LayoutPoint> LOutline(double width, double length, double notchWidth, double notchLength)
{
    const double x = width - notchWidth, y = length - notchLength;
    return {{0, 0}, {width, 0}, {width, y}, {x, y}, {x, length}, {0, length}};
}

// For width 30, length 20, a bar of 5 and a stem of 10, the stem spans x from 10 to 20 and the bar
// starts at y 15.
std::vector<LayoutPoint> TOutline(double width, double length, double barLength, double stemWidth)
{
    const double left = (width - stemWidth) / 2, right = left + stemWidth, bar = length - barLength;
    return {{left, 0}, {right, 0}, {right, bar}, {width, bar}, {width, length}, {0, length}, {0, bar}, {left, bar}};
}

// The arms stay apart only while twice `armWidth` is less than `width`; nothing here checks it, so
// the caller must.
std::vector<LayoutPoint> UOutline(double width, double length, double baseLength, double armWidth)
{
    return {{0, 0},
            {width, 0},
            {width, length},
            {width - armWidth, length},
            {width - armWidth, baseLength},
            {armWidth, baseLength},
            {armWidth, length},
            {0, length}};
}

GridLayout TightenedRectangle(double width, double length, int nAcross, int nAlong, double ratio,
                              const LaidConductor& size)
{
    GridLayout layout;
    if (nAcross < 2 || nAlong < 2 || !(width > 0) || !(length > 0) || !(ratio > 0) || nAcross > 100000 ||
        nAlong > 100000)
        return layout;
    // Spacings s·r^k from each edge inward, scaled to fill the side.
    const auto spread = [ratio](double side, int n) {
        std::vector<double> steps;
        // The exponent counts from the nearer edge, which makes the spacings symmetric. With n 6
        // and ratio 2 they are 1, 2, 4, 2, 1; on a side of 20 the lines fall at 0, 2, 6, 14, 18
        // and 20.
        for (int k = 0; k + 1 < n; ++k)
            steps.push_back(std::pow(ratio, std::min(k, n - 2 - k)));
        double total = 0;
        for (const double s : steps)
            total += s;
        std::vector<double> at{0};
        double sum = 0;
        for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
            sum += steps[k];
            at.push_back(side * sum / total);
        }
        // The far side is placed exactly rather than from the sum, so the lines end on the
        // perpendicular conductors without a rounding gap.
        at.push_back(side);
        return at;
    };
    for (const double x : spread(width, nAcross))
        layout.conductors.push_back({{x, 0}, {x, length}, size.depth, size.diameter});
    for (const double y : spread(length, nAlong))
        layout.conductors.push_back({{0, y}, {width, y}, size.depth, size.diameter});
    return layout;
}

// The box is taken from the ends of all conductors, diagonal or not. If it has no width or no
// height, nothing is added.
void AddDiagonals(GridLayout& layout, const LaidConductor& size)
{
    if (layout.conductors.empty())
        return;
    double x0 = layout.conductors[0].a.x, x1 = x0, y0 = layout.conductors[0].a.y, y1 = y0;
    for (const LayoutConductor& c : layout.conductors) {
        for (const LayoutPoint& p : {c.a, c.b}) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    if (!(x1 > x0) || !(y1 > y0))
        return;
    layout.conductors.push_back({{x0, y0}, {x1, y1}, size.depth, size.diameter});
    layout.conductors.push_back({{x1, y0}, {x0, y1}, size.depth, size.diameter});
}

void AddFence(GridLayout& layout, const FenceShape& f)
{
    // The outline is copied out before the layout changes, and fence lines take no part in it.
    const std::vector<LayoutPoint> outline = MeasureLayout(layout).outline;
    const std::size_t n = outline.size();
    if (n < 3 || !(f.postSpacing > 0) || !(f.postLength > 0) || !(f.postDiameter > 0))
        return;
    // Each side moved out along its normal (the outline runs anticlockwise,
    // so outwards is to its right); corners where the moved sides meet.
    std::vector<LayoutPoint> fence;
    for (std::size_t k = 0; k < n; ++k) {
        const LayoutPoint before = outline[(k + n - 1) % n], at = outline[k], after = outline[(k + 1) % n];
        const auto normal = [](LayoutPoint a, LayoutPoint b) {
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            return LayoutPoint{(b.y - a.y) / length, -(b.x - a.x) / length};
        };
        const LayoutPoint n1 = normal(before, at), n2 = normal(at, after);
        const double cosine = n1.x * n2.x + n1.y * n2.y;
        // The sum of the two normals scaled this way moves both sides out by exactly the offset.
        // At the corner (10,0) of a square the normals are (0,-1) and (1,0), the cosine is 0, and
        // an offset of 1 gives (11,-1).
        const double scale = f.offset / (1 + cosine);
        fence.push_back({at.x + (n1.x + n2.x) * scale, at.y + (n1.y + n2.y) * scale});
    }
    std::vector<LayoutRod> posts;
    for (std::size_t k = 0; k < n; ++k) {
        const LayoutPoint a = fence[k], b = fence[(k + 1) % n];
        layout.fences.push_back({a, b, f.group});
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Rounding up keeps posts no further apart than asked: 10 m at 3 m gives 4 pieces of 2.5
        // m. The 1e-9 stops 12 m at 3 m from becoming 5 pieces through rounding, and the clamp
        // comes before the cast so the count fits an int.
        const auto pieces = static_cast<int>(std::clamp(std::ceil(length / f.postSpacing - 1e-9), 1.0, 100000.0));
        // The post at the far end is left out because the next side starts with it; including it
        // would double each corner.
        for (int i = 0; i < pieces; ++i) {
            const double s = static_cast<double>(i) / pieces;
            posts.push_back({{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s}, 0, f.postLength, f.postDiameter});
        }
    }
    std::vector<LayoutRod>& rods = f.group.empty() ? layout.rods : GroupNamed(layout, f.group).rods;
    rods.insert(rods.end(), posts.begin(), posts.end());
}

void AddRods(GridLayout& layout, RodPlacement placement, int every, double length, double diameter)
{
    if (layout.conductors.empty() || !(length > 0) || !(diameter > 0))
        return;
    // Every rod starts at the first conductor's depth, even when the conductors lie at several.
    const double top = layout.conductors.front().depth;
    const std::vector<LayoutPoint> outline = MeasureLayout(layout).outline;
    std::vector<LayoutPoint> at;
    if (placement == RodPlacement::Corners) {
        at = outline;
    } else if (placement == RodPlacement::Joints) {
        at = jointsOf(layout);
    } else {
        // The joints on the outline in the order a walk round it meets them,
        // every k-th from its first corner, and every corner.
        const int k = std::max(every, 1);
        const std::vector<LayoutPoint> joints = jointsOf(layout);
        for (std::size_t side = 0; side < outline.size(); ++side) {
            const LayoutPoint a = outline[side], b = outline[(side + 1) % outline.size()];
            std::vector<std::pair<double, LayoutPoint>> on;
            for (const LayoutPoint& p : joints) {
                // A side's end corner is left to the next side, where it is the first joint, so no
                // corner is picked twice.
                if (DistanceToSegment(p, a, b) <= 1e-6 && !(std::hypot(p.x - b.x, p.y - b.y) <= 1e-6))
                    on.push_back({std::hypot(p.x - a.x, p.y - a.y), p});
            }
            std::sort(on.begin(), on.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
            for (std::size_t i = 0; i < on.size(); ++i) {
                // The count restarts on each side. With k 3 and joints 0, 2, 4, 6 and 8 m along a
                // side, rods go at 0 and 6.
                if (i == 0 || i % static_cast<std::size_t>(k) == 0)
                    at.push_back(on[i].second);
            }
        }
    }
    for (const LayoutPoint& p : at) {
        // Rods added earlier in this loop are checked too, so repeating the same call adds
        // nothing. Rods of separate groups are not looked at.
        const bool taken = std::any_of(layout.rods.begin(), layout.rods.end(), [&](const LayoutRod& r) {
            return std::hypot(r.at.x - p.x, r.at.y - p.y) <= 1e-6;
        });
        if (!taken)
            layout.rods.push_back({p, top, length, diameter});
    }
}

}  // namespace core
