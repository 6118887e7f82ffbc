/*
 * Collapses conductors laid more than once over the same stretch into single ones. Each conductor
 * becomes an interval along its line, lines are told apart by depth, diameter, angle and offset
 * from the origin, and a sweep over a line's sorted intervals joins those that overlap. The
 * caller's vector is replaced only when something merged.
 */
#include "LayoutMerge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace core {

namespace {

// A conductor's direction, the same whichever end it was laid from.
std::pair<double, double> lineDirection(const LayoutConductor& c)
{
    const double length = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
    double dx = (c.b.x - c.a.x) / length;
    double dy = (c.b.y - c.a.y) / length;
    // Of the two opposite directions the one pointing right is taken, or up for a vertical line,
    // so (3,0)-(0,0) and (0,0)-(3,0) land on the same line.
    if (dx < 0 || (dx == 0 && dy < 0))
        return {-dx, -dy};
    return {dx, dy};
}

}  // namespace

std::size_t MergeOverlaps(std::vector<LayoutConductor>& conductors)
{
    struct Piece {
        double from, to;  // along the line's direction
        LayoutConductor conductor;
    };
    std::map<std::tuple<double, double, long long, long long>, std::vector<Piece>> lines;
    for (const LayoutConductor& c : conductors) {
        const auto [dx, dy] = lineDirection(c);
        const double offset = dx * c.a.y - dy * c.a.x;
        const double t1 = dx * c.a.x + dy * c.a.y;
        const double t2 = dx * c.b.x + dy * c.b.y;
        // Angle and offset are rounded, to 1e-9 rad and a micrometre, to absorb floating-point
        // noise; depth and diameter must match exactly.
        const auto key = std::make_tuple(c.depth, c.diameter, std::llround(std::atan2(dy, dx) * 1e9),
                                         std::llround(offset * 1e6));
        lines[key].push_back({std::min(t1, t2), std::max(t1, t2), c});
    }
    std::vector<LayoutConductor> kept;
    for (auto& [key, pieces] : lines) {
        std::sort(pieces.begin(), pieces.end(), [](const Piece& p, const Piece& q) { return p.from < q.from; });
        Piece current = pieces.front();
        const auto keep = [&kept](const Piece& p) {
            LayoutConductor c = p.conductor;
            const auto [ux, uy] = lineDirection(c);
            // The merged stretch on the first piece's line, from `from` to `to`.
            const double t = ux * c.a.x + uy * c.a.y;
            const LayoutPoint base{c.a.x - ux * t, c.a.y - uy * t};
            c.a = {base.x + ux * p.from, base.y + uy * p.from};
            c.b = {base.x + ux * p.to, base.y + uy * p.to};
            kept.push_back(c);
        };
        bool grown = false;
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            // With the starts sorted only the far end can grow: 0 to 6 and 4 to 10 give 0 to 10,
            // while 0 to 6 and 6 to 10 stay two.
            if (pieces[k].from < current.to - 1e-9) {
                current.to = std::max(current.to, pieces[k].to);
                grown = true;
            } else {
                // A piece that absorbed nothing goes back as it was given, with its own end order
                // and exact coordinates.
                grown ? keep(current) : kept.push_back(current.conductor);
                current = pieces[k];
                grown = false;
            }
        }
        grown ? keep(current) : kept.push_back(current.conductor);
    }
    const std::size_t merged = conductors.size() - kept.size();
    if (merged > 0)
        conductors = std::move(kept);
    return merged;
}

}  // namespace core
