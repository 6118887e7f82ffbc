/*
 * Cuts buried conductors and rods into short straight elements for the numerical analysis, one
 * metal group at a time. Each conductor becomes a run with positions measured along it; crossings,
 * touching ends and rods at the same place in plan give the break points, and the spans between
 * them are divided to the length asked. Rods are cut at the soil's interfaces instead, then
 * divided by the same helper. A single mesher serves the grid and then each separate group,
 * appending to one shared mesh, so the elements come in a fixed order. Bad sizes throw, and no
 * partial mesh is returned.
 */
#include "GroundElements.h"

#include "Errors.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr double kRodEndShift = 0.001;  // m, off an interface a rod would end on
constexpr double kJoinTolerance = 1e-6; // m: metal nearer than this in plan meets
constexpr double kSameDepth = 1e-9;     // m

// Break points from `from` to `to` in pieces no longer than `longest`,
// the first and last halved when their end is marked.
std::vector<double> breaks(double from, double to, double longest, bool halveFirst, bool halveLast)
{
    const double length = to - from;
    // The small subtraction keeps a length that is a whole multiple of `longest`, but for
    // rounding, from gaining a piece. From 0 to 10 with `longest` 3 gives 4 pieces of 2.5; halving
    // the first adds 1.25.
    const auto pieces = static_cast<std::size_t>(std::max(1.0, std::ceil(length / longest - 1e-9)));
    std::vector<double> at;
    at.reserve(pieces + 3);
    // The last point is `to` itself, not a computed value, so neighbouring spans share the same
    // end exactly.
    for (std::size_t i = 0; i <= pieces; ++i)
        at.push_back(i == pieces ? to : from + length * static_cast<double>(i) / static_cast<double>(pieces));
    const double piece = length / static_cast<double>(pieces);
    if (halveFirst)
        at.push_back(from + piece / 2);
    if (halveLast)
        at.push_back(to - piece / 2);
    std::sort(at.begin(), at.end());
    // With a single piece halved at both ends, both midpoints are the same point; one is dropped
    // so that no element has zero length.
    at.erase(std::unique(at.begin(), at.end(), [](double p, double q) { return std::abs(p - q) < 1e-12; }), at.end());
    return at;
}

// A conductor run from its lower end, with a position along it: a
// conductor across or along keeps the coordinates it runs on exact.
class Run {
public:
    // The ends are ordered by x, or by y where x is equal, so a conductor drawn either way gives
    // the same run. The length must not be zero, since oblique runs divide by it; the mesher
    // checks that before it builds one.
    explicit Run(const LayoutConductor& c)
    {
        const bool reversed = c.a.x == c.b.x ? c.b.y < c.a.y : c.b.x < c.a.x;
        a_ = reversed ? c.b : c.a;
        b_ = reversed ? c.a : c.b;
        vertical_ = a_.x == b_.x;
        horizontal_ = a_.y == b_.y;
        length_ = vertical_ ? b_.y - a_.y : horizontal_ ? b_.x - a_.x : std::hypot(b_.x - a_.x, b_.y - a_.y);
    }
    double Length() const { return length_; }
    LayoutPoint At(double t) const
    {
        if (vertical_)
            return {a_.x, a_.y + t};
        if (horizontal_)
            return {a_.x + t, a_.y};
        const double s = t / length_;
        return {a_.x + (b_.x - a_.x) * s, a_.y + (b_.y - a_.y) * s};
    }
    // Where along the run `p` lies, if it lies on it.
    bool Holds(const LayoutPoint& p, double& t) const
    {
        // `t` is written even when the answer is no, and may fall outside the run by up to the
        // tolerance when it is yes, so callers bring the ends back into place themselves.
        if (vertical_) {
            t = p.y - a_.y;
            return std::abs(p.x - a_.x) <= kJoinTolerance && t >= -kJoinTolerance && t <= length_ + kJoinTolerance;
        }
        if (horizontal_) {
            t = p.x - a_.x;
            return std::abs(p.y - a_.y) <= kJoinTolerance && t >= -kJoinTolerance && t <= length_ + kJoinTolerance;
        }
        // An oblique run projects `p` on its unit direction for `t` and takes the cross product
        // for the distance off the line. From (0, 0) to (3, 4), the point (1.5, 2) gives t = 2.5
        // and a distance of 0.
        const double ux = (b_.x - a_.x) / length_, uy = (b_.y - a_.y) / length_;
        t = (p.x - a_.x) * ux + (p.y - a_.y) * uy;
        const double off = std::abs((p.y - a_.y) * ux - (p.x - a_.x) * uy);
        return off <= kJoinTolerance && t >= -kJoinTolerance && t <= length_ + kJoinTolerance;
    }
    // Where this run and `o` cross, as a point, if they cross at one point.
    bool Crossing(const Run& o, LayoutPoint& at) const
    {
        if (vertical_ && o.horizontal_) {
            at = {a_.x, o.a_.y};
        } else if (horizontal_ && o.vertical_) {
            at = {o.a_.x, a_.y};
        } else {
            const double dx = b_.x - a_.x, dy = b_.y - a_.y;
            const double ex = o.b_.x - o.a_.x, ey = o.b_.y - o.a_.y;
            const double cross = dx * ey - dy * ex;
            // The cross product is both lengths times the sine of the angle between the runs, so
            // this limit depends on the angle alone, whatever the lengths.
            if (std::abs(cross) <= 1e-12 * length_ * o.length_)
                return false;  // parallel: overlaps are met by their ends
            const double s = ((o.a_.x - a_.x) * ey - (o.a_.y - a_.y) * ex) / cross;
            at = {a_.x + dx * s, a_.y + dy * s};
        }
        double t = 0;
        // Up to here the lines were taken as endless; the point counts only if it lies on both
        // runs. `t` is discarded.
        return Holds(at, t) && o.Holds(at, t);
    }
    LayoutPoint A() const { return a_; }
    LayoutPoint B() const { return b_; }

private:
    LayoutPoint a_, b_;
    bool vertical_ = false, horizontal_ = false;
    double length_ = 0;
};

// Whether another conductor at the same depth runs on from `end` of
// conductor `i`, in line with it.
bool continued(const std::vector<Run>& runs, const std::vector<LayoutConductor>& all, std::size_t i,
               const LayoutPoint& end)
{
    const Run& run = runs[i];
    const double dx = run.B().x - run.A().x, dy = run.B().y - run.A().y;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k == i || std::abs(all[k].depth - all[i].depth) > kSameDepth)
            continue;
        const Run& other = runs[k];
        const bool meets = std::hypot(other.A().x - end.x, other.A().y - end.y) <= kJoinTolerance ||
                           std::hypot(other.B().x - end.x, other.B().y - end.y) <= kJoinTolerance;
        const double ex = other.B().x - other.A().x, ey = other.B().y - other.A().y;
        // In line means a sine of at most 1e-9 between the two; the sign is dropped, as the other
        // run may point either way.
        if (meets && std::abs(dx * ey - dy * ex) <= 1e-9 * run.Length() * other.Length())
            return true;
    }
    return false;
}

// One group's conductors and rods, borrowed: the vectors must outlive the call they are passed to.
struct Metal {
    const std::vector<LayoutConductor>* conductors;
    const std::vector<LayoutRod>* rods;
};

class Mesher {
public:
    Mesher(const LayeredEarth& earth, double maxElement, GroundMesh& mesh)
        : earth_(earth), maxElement_(maxElement), mesh_(mesh)
    {
    }

    // Metal is compared only within the group given, so conductors of different groups that cross
    // in plan do not split each other. Every pair of runs is tried, so the cost grows with the
    // square of their number.
    void Conductors(const Metal& metal, int group)
    {
        const std::vector<LayoutConductor>& all = *metal.conductors;
        std::vector<Run> runs;
        runs.reserve(all.size());
        for (const LayoutConductor& c : all) {
            // The negated comparisons turn away NaN as well as zero and negative sizes.
            if (!(c.diameter > 0) || !(std::hypot(c.b.x - c.a.x, c.b.y - c.a.y) > 0))
                throw Exception("The grid's sizes must be positive.");
            if (!(c.depth > 0))
                throw Exception("The grid must be buried below the surface.");
            runs.emplace_back(c);
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run& run = runs[i];
            std::vector<double> at{0, run.Length()};
            // An end where the conductor merely goes on as another is no end.
            std::vector<double> marks;
            for (const auto& [end, t] : {std::pair{run.A(), 0.0}, std::pair{run.B(), run.Length()}}) {
                if (!continued(runs, all, i, end))
                    marks.push_back(t);
            }
            for (std::size_t k = 0; k < runs.size(); ++k) {
                // Conductors at different depths pass over one another without a joint.
                if (k == i || std::abs(all[k].depth - all[i].depth) > kSameDepth)
                    continue;
                LayoutPoint p;
                double t = 0;
                // A crossing gives only the point; the second call finds its position along this
                // run.
                if (run.Crossing(runs[k], p) && run.Holds(p, t))
                    at.push_back(t);
                for (const LayoutPoint& end : {runs[k].A(), runs[k].B()}) {  // a T, or an overlap's end
                    if (run.Holds(end, t))
                        at.push_back(t);
                }
            }
            const auto near = [](double p, double q) { return std::abs(p - q) <= kJoinTolerance; };
            std::sort(at.begin(), at.end());
            at.erase(std::unique(at.begin(), at.end(), near), at.end());
            // Merging keeps the first of near positions, which may not be the end itself: with a
            // crossing at 9.9999995 on a 10 m run, 10 is dropped and the last break must be set
            // back to it.
            at.front() = 0;  // the ends exactly
            at.back() = run.Length();
            // A rod on a joint marks the joint where the conductors put it.
            for (const LayoutRod& rod : *metal.rods) {
                double t = 0;
                if (!run.Holds(rod.at, t))
                    continue;
                marks.push_back(t);
                // A break is added only where none is near, or a sliver of an element would
                // result; inserting at the upper bound keeps the list sorted for the spans below.
                if (std::none_of(at.begin(), at.end(), [&](double s) { return near(s, t); }))
                    at.insert(std::upper_bound(at.begin(), at.end(), t), t);
            }
            const auto marked = [&](double t) {
                return std::any_of(marks.begin(), marks.end(), [&](double m) { return near(m, t); });
            };
            const double depth = all[i].depth;
            const int layer = earth_.LayerAt(depth);
            for (std::size_t j = 0; j + 1 < at.size(); ++j) {
                // A marked joint inside the run halves the pieces on both sides of it. For a 10 m
                // run with free ends, a rod at 4 and elements of 2, the breaks are 0, 1, 2, 3, 4,
                // then 4, 5, 6, 8, 9, 10.
                const std::vector<double> cut = breaks(at[j], at[j + 1], maxElement_, marked(at[j]), marked(at[j + 1]));
                for (std::size_t k = 0; k + 1 < cut.size(); ++k) {
                    const LayoutPoint p = run.At(cut[k]), q = run.At(cut[k + 1]);
                    mesh_.elements.push_back(
                        {{p.x, p.y, depth}, {q.x, q.y, depth}, all[i].diameter / 2, layer, false, group});
                }
            }
        }
    }

    void Rods(const std::vector<LayoutRod>& rods, int group)
    {
        for (const LayoutRod& rod : rods) {
            // A top at the surface is allowed; the finite sum rules out an infinite top or length.
            if (!(rod.length > 0) || !(rod.diameter > 0) || !(rod.top >= 0) || !std::isfinite(rod.top + rod.length))
                throw Exception("The rods' sizes must be positive.");
            double bottom = rod.top + rod.length;
            for (const double depth : earth_.interfaces) {
                // A bottom within 0.5 mm either side of an interface is moved to 1 mm above it.
                // Ending at 3.0003 with an interface at 3, the rod would otherwise get a 0.3 mm
                // piece in the next layer; it ends at 2.999 instead.
                if (std::abs(bottom - depth) < kRodEndShift / 2) {
                    bottom = depth - kRodEndShift;
                    if (!shortened_)
                        mesh_.notes.push_back(
                            "Las barras terminan en el límite entre estratos: se acortaron 1 mm para el cálculo.");
                    shortened_ = true;
                    break;
                }
            }
            // Pieces between the interfaces the rod crosses, each in one layer.
            std::vector<double> cuts{rod.top};
            for (const double depth : earth_.interfaces) {
                // An interface at the rod's very top or bottom makes no cut, which would leave an
                // empty piece. The cuts come out sorted because the interfaces increase.
                if (depth > rod.top + 1e-9 && depth < bottom - 1e-9)
                    cuts.push_back(depth);
            }
            cuts.push_back(bottom);
            for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
                // Only the piece at the rod's top is halved, not those at interfaces or at the
                // bottom.
                const std::vector<double> at = breaks(cuts[c], cuts[c + 1], maxElement_, c == 0, false);
                // The middle decides the layer, as the ends may lie on interfaces. A rod from 0.5
                // to 3.5 across an interface at 2 has middles 1.25 and 2.75, so layers 0 and 1.
                const int layer = earth_.LayerAt((cuts[c] + cuts[c + 1]) / 2);
                for (std::size_t k = 0; k + 1 < at.size(); ++k)
                    mesh_.elements.push_back({{rod.at.x, rod.at.y, at[k]}, {rod.at.x, rod.at.y, at[k + 1]},
                                              rod.diameter / 2, layer, true, group});
            }
        }
    }

private:
    const LayeredEarth& earth_;
    double maxElement_;
    GroundMesh& mesh_;
    // Kept across groups, so the note is given once per mesh however many rods are shortened.
    bool shortened_ = false;
};

}  // namespace

double GroundElement::Length() const { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

Point3 GroundElement::Middle() const { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// Counts the interfaces strictly above `depth`, which needs them in increasing order. With
// interfaces at 1 and 3, depth 1 gives 0, depth 2 gives 1 and depth 5 gives 2; with none the
// answer is 0.
int LayeredEarth::LayerAt(double depth) const
{
    int layer = 0;
    while (layer < static_cast<int>(interfaces.size()) && depth > interfaces[static_cast<std::size_t>(layer)])
        ++layer;
    return layer;
}

GroundMesh MeshGround(const GridLayout& layout, const LayeredEarth& earth, double maxElement)
{
    if (layout.conductors.empty())
        throw Exception("The layout has no grid conductor.");
    if (!(maxElement > 0))
        throw Exception("The grid's sizes must be positive.");
    GroundMesh mesh;
    Mesher mesher(earth, maxElement, mesh);
    // The grid's conductors, then its rods: each group's metal together.
    mesher.Conductors({&layout.conductors, &layout.rods}, 0);
    mesher.Rods(layout.rods, 0);
    // Separate groups are numbered from 1, as 0 is the grid; the solver uses the number as the
    // column of its right-hand sides. A separate group may consist of rods alone.
    for (std::size_t g = 0; g < layout.separate.size(); ++g) {
        const MetalGroup& metal = layout.separate[g];
        mesher.Conductors({&metal.conductors, &metal.rods}, static_cast<int>(g) + 1);
        mesher.Rods(metal.rods, static_cast<int>(g) + 1);
    }
    return mesh;
}

// Checks no sizes and counts overlapping metal in full. The analysis divides it by the element
// length to turn away a system too large before meshing; halved ends are not in that estimate, so
// it checks the real count again afterwards.
double MetalLength(const GridLayout& layout)
{
    double length = 0;
    const auto add = [&length](const std::vector<LayoutConductor>& conductors, const std::vector<LayoutRod>& rods) {
        for (const LayoutConductor& c : conductors)
            length += std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
        for (const LayoutRod& r : rods)
            length += r.length;
    };
    add(layout.conductors, layout.rods);
    for (const MetalGroup& g : layout.separate)
        add(g.conductors, g.rods);
    return length;
}

}  // namespace core
