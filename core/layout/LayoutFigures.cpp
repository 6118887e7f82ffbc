#include "LayoutFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core {

namespace {

struct Vec {
    double x = 0, y = 0;
};
Vec operator-(LayoutPoint a, LayoutPoint b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// The conductors' plan as a graph: every crossing, T-joint and end a vertex,
// every piece between them an edge (a piece laid twice, once).
class PlanGraph {
public:
    PlanGraph(const std::vector<LayoutConductor>& conductors, double tolerance) : tolerance_(tolerance)
    {
        // Where each conductor is cut, as fractions along it.
        std::vector<std::vector<double>> cuts(conductors.size(), std::vector<double>{0.0, 1.0});
        for (std::size_t i = 0; i < conductors.size(); ++i) {
            for (std::size_t j = i + 1; j < conductors.size(); ++j)
                meet(conductors[i], conductors[j], cuts[i], cuts[j]);
        }
        std::set<std::pair<std::size_t, std::size_t>> edges;
        for (std::size_t i = 0; i < conductors.size(); ++i) {
            std::vector<double>& t = cuts[i];
            std::sort(t.begin(), t.end());
            const LayoutConductor& c = conductors[i];
            std::size_t previous = vertex(along(c, t.front()));
            for (std::size_t k = 1; k < t.size(); ++k) {
                const std::size_t next = vertex(along(c, t[k]));
                if (next != previous)
                    edges.insert(std::minmax(previous, next));
                previous = next;
            }
        }
        neighbours_.resize(points_.size());
        for (const auto& [u, v] : edges) {
            neighbours_[u].push_back(v);
            neighbours_[v].push_back(u);
        }
    }

    const std::vector<LayoutPoint>& Points() const { return points_; }
    const std::vector<std::vector<std::size_t>>& Neighbours() const { return neighbours_; }

private:
    static LayoutPoint along(const LayoutConductor& c, double t)
    {
        return {c.a.x + (c.b.x - c.a.x) * t, c.a.y + (c.b.y - c.a.y) * t};
    }

    // Cuts both conductors where they touch: a crossing, an end on the other,
    // or the ends of a stretch they share.
    void meet(const LayoutConductor& p, const LayoutConductor& q, std::vector<double>& tp, std::vector<double>& tq)
    {
        const Vec r = p.b - p.a;
        const Vec s = q.b - q.a;
        const double rr = dot(r, r);
        const double ss = dot(s, s);
        if (!(rr > 0) || !(ss > 0))
            return;
        const double denominator = cross(r, s);
        const Vec qp = q.a - p.a;
        const double lengthP = std::sqrt(rr);
        const double lengthQ = std::sqrt(ss);
        if (std::abs(denominator) <= tolerance_ * std::max(lengthP, lengthQ)) {
            // Parallel: only a shared stretch matters, cut at each other's ends.
            if (std::abs(cross(qp, r)) / lengthP > tolerance_)
                return;
            for (const LayoutPoint end : {q.a, q.b}) {
                const double t = dot(end - p.a, r) / rr;
                if (t > 0 && t < 1)
                    tp.push_back(t);
            }
            for (const LayoutPoint end : {p.a, p.b}) {
                const double u = dot(end - q.a, s) / ss;
                if (u > 0 && u < 1)
                    tq.push_back(u);
            }
            return;
        }
        const double t = cross(qp, s) / denominator;
        const double u = cross(qp, r) / denominator;
        const double slackP = tolerance_ / lengthP;
        const double slackQ = tolerance_ / lengthQ;
        if (t < -slackP || t > 1 + slackP || u < -slackQ || u > 1 + slackQ)
            return;
        tp.push_back(std::clamp(t, 0.0, 1.0));
        tq.push_back(std::clamp(u, 0.0, 1.0));
    }

    // The vertex at `p`: points closer than the tolerance are one.
    std::size_t vertex(LayoutPoint p)
    {
        const auto key = std::make_pair(std::llround(p.x / tolerance_), std::llround(p.y / tolerance_));
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto found = index_.find({key.first + dx, key.second + dy});
                if (found != index_.end() && std::hypot(points_[found->second].x - p.x,
                                                        points_[found->second].y - p.y) <= tolerance_)
                    return found->second;
            }
        }
        points_.push_back(p);
        index_[key] = points_.size() - 1;
        return points_.size() - 1;
    }

    double tolerance_;
    std::vector<LayoutPoint> points_;
    // By the cell of the tolerance's grid a point falls in.
    struct CellHash {
        std::size_t operator()(const std::pair<long long, long long>& c) const
        {
            return std::hash<long long>()(c.first) * 1000003u ^ std::hash<long long>()(c.second);
        }
    };
    std::unordered_map<std::pair<long long, long long>, std::size_t, CellHash> index_;
    std::vector<std::vector<std::size_t>> neighbours_;
};

double angleOf(Vec v) { return std::atan2(v.y, v.x); }

// The turn from heading `from` to `to`, in (−π, π].
double turn(double from, double to)
{
    double a = to - from;
    while (a <= -std::numbers::pi)
        a += 2 * std::numbers::pi;
    while (a > std::numbers::pi)
        a -= 2 * std::numbers::pi;
    return a;
}

// The outer boundary, walked anticlockwise from the lowest (then leftmost)
// vertex: at each vertex the sharpest right turn keeps the walk outside
// everything; a conductor sticking out is walked out and back, and dropped.
std::vector<LayoutPoint> outerBoundary(const PlanGraph& graph)
{
    const std::vector<LayoutPoint>& p = graph.Points();
    const auto& next = graph.Neighbours();
    if (p.empty())
        return {};
    std::size_t start = 0;
    for (std::size_t v = 1; v < p.size(); ++v) {
        if (p[v].y < p[start].y || (p[v].y == p[start].y && p[v].x < p[start].x))
            start = v;
    }
    std::vector<std::size_t> walk{start};
    std::size_t here = start;
    std::size_t from = p.size();  // none yet
    double heading = 0;           // as if arriving from the left
    std::size_t first = p.size();
    std::size_t edges = 0;
    for (const auto& n : next)
        edges += n.size();
    for (std::size_t step = 0; step <= edges; ++step) {
        std::size_t best = p.size();
        double bestTurn = 0;
        for (const std::size_t w : next[here]) {
            const double t = w == from ? std::numbers::pi : turn(heading, angleOf(p[w] - p[here]));
            if (best == p.size() || t < bestTurn) {
                best = w;
                bestTurn = t;
            }
        }
        if (best == p.size())
            return {};  // a lone point
        if (here == start && first == best && step > 0)
            break;
        if (step == 0)
            first = best;
        heading = angleOf(p[best] - p[here]);
        from = here;
        here = best;
        walk.push_back(here);
    }
    walk.pop_back();  // the start again
    // Out and back along a stub: A, B, A is A.
    std::vector<std::size_t> kept;
    for (const std::size_t v : walk) {
        if (kept.size() >= 2 && kept[kept.size() - 2] == v)
            kept.pop_back();
        else
            kept.push_back(v);
    }
    while (kept.size() >= 3 && kept[1] == kept.back()) {  // a stub at the start
        kept.erase(kept.begin());
        kept.pop_back();
    }
    // Corners only: a vertex where the boundary runs straight on is none.
    std::vector<LayoutPoint> corners;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const LayoutPoint before = p[kept[(k + kept.size() - 1) % kept.size()]];
        const LayoutPoint at = p[kept[k]];
        const LayoutPoint after = p[kept[(k + 1) % kept.size()]];
        const Vec in = at - before;
        const Vec out = after - at;
        if (std::abs(cross(in, out)) > 1e-12 * std::hypot(in.x, in.y) * std::hypot(out.x, out.y) || dot(in, out) < 0)
            corners.push_back(at);
    }
    return corners;
}

// The corners of their convex hull: the farthest two points of a set are
// two of them (along an edge, the distance to any point grows toward one
// end), and a rectangular grid has four against n² points in all.
std::vector<LayoutPoint> hullOf(std::vector<LayoutPoint> p)
{
    std::sort(p.begin(), p.end(), [](LayoutPoint a, LayoutPoint b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    if (p.size() < 3)
        return p;
    std::vector<LayoutPoint> h(2 * p.size());
    std::size_t k = 0;
    // The lower chain left to right, then the upper one back.
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0)
            --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

}  // namespace

LayoutFigures MeasureLayout(const GridLayout& layout)
{
    LayoutFigures f;
    double extent = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (const LayoutConductor& c : layout.conductors) {
        f.conductorLength += std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
        for (const LayoutPoint end : {c.a, c.b}) {
            minX = any ? std::min(minX, end.x) : end.x;
            maxX = any ? std::max(maxX, end.x) : end.x;
            minY = any ? std::min(minY, end.y) : end.y;
            maxY = any ? std::max(maxY, end.y) : end.y;
            any = true;
        }
    }
    for (const LayoutRod& rod : layout.rods)
        f.rodLength += rod.length;
    if (!any)
        return f;
    f.extentX = maxX - minX;
    f.extentY = maxY - minY;
    extent = std::max(f.extentX, f.extentY);
    // Ends closer than a micrometre per metre of the grid are one point.
    const PlanGraph graph(layout.conductors, std::max(extent, 1.0) * 1e-9);

    const auto& points = graph.Points();
    for (std::size_t v = 0; v < points.size(); ++v) {
        const auto& n = graph.Neighbours()[v];
        for (const std::size_t u : n) {
            if (u > v)
                f.planLength += std::hypot(points[u].x - points[v].x, points[u].y - points[v].y);
        }
        bool straightOn = false;
        if (n.size() == 2) {
            const Vec a = points[n[0]] - points[v];
            const Vec b = points[n[1]] - points[v];
            straightOn = dot(a, b) < 0 && std::abs(cross(a, b)) <= 1e-12 * std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
        }
        if (n.empty() || straightOn)
            continue;
        ++f.joints;
        switch (n.size()) {
            case 1: ++f.freeEnds; break;
            case 2: ++f.corners; break;
            case 3: ++f.tees; break;
            default: ++f.crossings;
        }
    }
    // The farthest two points of the grid are two of its vertices on its
    // convex hull.
    const std::vector<LayoutPoint> hull = hullOf(points);
    for (std::size_t i = 0; i < hull.size(); ++i) {
        for (std::size_t j = i + 1; j < hull.size(); ++j)
            f.largestDistance = std::max(f.largestDistance, std::hypot(hull[i].x - hull[j].x, hull[i].y - hull[j].y));
    }
    f.outline = outerBoundary(graph);
    double twiceArea = 0;
    for (std::size_t k = 0; k < f.outline.size(); ++k) {
        const LayoutPoint a = f.outline[k];
        const LayoutPoint b = f.outline[(k + 1) % f.outline.size()];
        twiceArea += a.x * b.y - b.x * a.y;
        f.perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    f.area = std::abs(twiceArea) / 2;
    return f;
}

std::optional<double> CommonDepth(const GridLayout& layout)
{
    if (layout.conductors.empty())
        return std::nullopt;
    const double depth = layout.conductors.front().depth;
    for (const LayoutConductor& c : layout.conductors) {
        if (c.depth != depth)
            return std::nullopt;
    }
    return depth;
}

double GridDepth(const GridLayout& layout)
{
    if (const std::optional<double> one = CommonDepth(layout))
        return *one;
    double weighted = 0, length = 0;
    for (const LayoutConductor& c : layout.conductors) {
        const double l = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
        weighted += l * c.depth;
        length += l;
    }
    return length > 0 ? weighted / length : 0;
}

}  // namespace core
