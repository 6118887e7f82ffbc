#include "GridOptimiser.h"

#include "DoseTable.h"
#include "Errors.h"
#include "GridRods.h"
#include "ParallelWork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <tuple>
#include <utility>

namespace core {

std::vector<RodChoice> RodChoicesOf(const std::vector<double>& lengths)
{
    std::vector<RodChoice> choices{{}};
    for (const double length : lengths) {
        choices.push_back({RodPlacement::Corners, 1, length});
        for (int every = 3; every >= 1; --every)
            choices.push_back({RodPlacement::Outline, every, length});
        choices.push_back({RodPlacement::Joints, 1, length});
    }
    return choices;
}

namespace {

bool isRectangle(ShapeKind kind) { return kind == ShapeKind::Rectangle || kind == ShapeKind::Tightened; }

}  // namespace

RodPattern RodPatternOf(RodPlacement placement)
{
    switch (placement) {
        case RodPlacement::Corners: return RodPattern::Corners;
        case RodPlacement::Outline: return RodPattern::Perimeter;
        case RodPlacement::Joints: return RodPattern::All;
    }
    return RodPattern::None;
}

namespace {

// The candidate's values over the outline's, without its rods.
ShapeValues candidateValues(const OptimiserSpace& space, const CandidateDesign& candidate)
{
    ShapeValues v = space.outline;
    v.nAcross = candidate.nAcross;
    v.nAlong = candidate.nAlong;
    if (isRectangle(v.kind)) {
        v.kind = candidate.ratio == 1 ? ShapeKind::Rectangle : ShapeKind::Tightened;
        v.ratio = candidate.ratio;
    } else {
        // An L, T or U is meshed at a spacing: its counts across its whole
        // width and length.
        v.spacingAcross = v.width / (candidate.nAcross - 1);
        v.spacingAlong = v.length / (candidate.nAlong - 1);
    }
    v.rods.reset();
    return v;
}

}  // namespace

std::optional<ShapeValues> CandidateShape(const OptimiserSpace& space, const CandidateDesign& candidate)
{
    ShapeValues v = candidateValues(space, candidate);
    if (v.kind == ShapeKind::Rectangle && candidate.rods.placement)
        return std::nullopt;
    if (candidate.rods.placement)
        v.rods = ShapeRods{*candidate.rods.placement, candidate.rods.every, candidate.rods.length, space.rodDiameter};
    return v;
}

GridLayout CandidateLayout(const OptimiserSpace& space, const CandidateDesign& candidate)
{
    if (const std::optional<ShapeValues> shape = CandidateShape(space, candidate))
        return LayoutOfShape(*shape);
    // An even rectangle is the design's own grid: its rods as the design's
    // rod patterns place them (at every k-th crossing from each corner), so
    // the design can take the candidate in its fields.
    const ShapeValues v = candidateValues(space, candidate);
    GridLayout layout = LayoutOfShape(v);
    const GridGeometry grid{v.length, v.width, v.size.depth, v.nAcross, v.nAlong};
    const RodLayout rods{RodPatternOf(*candidate.rods.placement), candidate.rods.every, candidate.rods.length,
                         space.rodDiameter};
    for (const RodPosition& p : RodPositions(grid, rods))
        layout.rods.push_back({{p.x, p.y}, v.size.depth, rods.length, rods.diameter});
    return layout;
}

namespace {

struct Priced {
    CandidateDesign design;
    std::size_t family = 0;
};

// Whether every rod of `a` stands, as long or longer, in `b`: the corners
// are on every placement's list, every k-th outline joint among every
// j-th where j divides k, and all of them among every joint's.
bool rodsWithin(const RodChoice& a, const RodChoice& b)
{
    if (!a.placement)
        return true;
    if (!b.placement || a.length > b.length)
        return false;
    switch (*a.placement) {
        case RodPlacement::Corners: return true;
        case RodPlacement::Outline:
            return *b.placement == RodPlacement::Joints || (*b.placement == RodPlacement::Outline && a.every % b.every == 0);
        case RodPlacement::Joints: return *b.placement == RodPlacement::Joints;
    }
    return false;
}

// A search stopped by its progress while the candidates were priced.
struct Stopped {};

// Every candidate the space holds and its outline can take, priced,
// cheapest first (and in the order of the space where they cost the same).
// Each tightening and conductor counts is priced apart, with all its rods,
// on every core; `goOn` is asked now and then, and a false stops it.
std::vector<Priced> pricedCandidates(const OptimiserInputs& in, std::size_t& families, std::size_t& excluded,
                                     const std::function<bool()>& goOn)
{
    const OptimiserSpace& space = in.space;
    const std::vector<double> ratios = isRectangle(space.outline.kind) ? space.ratios : std::vector<double>{1};
    const std::size_t rodChoices = space.rods.size();
    const std::size_t side = space.most >= space.fewest ? static_cast<std::size_t>(space.most - space.fewest + 1) : 0;
    families = ratios.size() * rodChoices;
    struct Grid {
        std::vector<std::vector<Priced>> byRods;  // in the space's order of rods
        std::size_t excluded = 0;
    };
    std::vector<Grid> grids(ratios.size() * side * side);
    const auto price = [&](int, std::size_t k) {
        const std::size_t r = k / (side * side);
        const double ratio = ratios[r];
        const int nAcross = space.fewest + static_cast<int>(k / side % side);
        const int nAlong = space.fewest + static_cast<int>(k % side);
        Grid& grid = grids[k];
        grid.byRods.resize(rodChoices);
        // Three lines or fewer each way lie where even spacing puts them,
        // whatever the tightening: the even grid.
        if (ratio != 1 && nAcross <= 3 && nAlong <= 3)
            return;
        // A placement that puts the same rods as one before it (every
        // outline joint of a grid whose joints are all on its outline, say)
        // is that one.
        std::vector<std::vector<LayoutRod>> laid;
        // The grid's conductors, their trench and joints are the same
        // whatever its rods: measured once.
        std::optional<BillOfMaterials> conductors;
        for (std::size_t choice = 0; choice < rodChoices; ++choice) {
            const std::size_t family = r * rodChoices + choice;
            CandidateDesign c{nAcross, nAlong, ratio, space.rods[choice], 0, 0};
            GridLayout layout;
            try {
                layout = CandidateLayout(space, c);
                std::vector<LayoutRod> rods = layout.rods;
                std::sort(rods.begin(), rods.end(), [](const LayoutRod& a, const LayoutRod& b) {
                    return std::tie(a.at.x, a.at.y, a.length) < std::tie(b.at.x, b.at.y, b.length);
                });
                if (std::find(laid.begin(), laid.end(), rods) != laid.end())
                    continue;
                laid.push_back(std::move(rods));
            } catch (const Exception&) {
                continue;  // a spacing or a rod pattern this outline cannot take
            }
            std::vector<Priced>& out = grid.byRods[choice];
            // One bill per grid; each dose only changes its bags.
            BillOfMaterials bill = conductors ? *conductors : BillOf(layout, 0);
            if (conductors)
                CountRods(bill, layout.rods);
            else
                conductors = bill;
            const double length = bill.conductorLength;
            if (!in.product) {
                bill.bags = length * in.bagsPerMetre;
                c.cost = PriceBill(bill, in.costs).total;
                out.push_back({c, family});
                continue;
            }
            for (const Dose& dose : kDoses) {
                const ProductLimit& limit = *in.product;
                const double resistance =
                    limit.rhoEq / dose.divisor * (1 / (4 * std::sqrt(limit.area / std::numbers::pi)) + 1 / length);
                if (!(resistance <= limit.largestResistance)) {
                    ++grid.excluded;  // over the limit whatever the analysis says
                    continue;
                }
                c.dose = dose.kgPerMetre;
                bill.bags = length * dose.bagsPerMetre;
                c.cost = PriceBill(bill, in.costs).total;
                out.push_back({c, family});
            }
        }
    };
    ParallelFor(grids.size(), WorkerCount(in.settings.threads), price, [&goOn](std::size_t) {
        if (goOn && !goOn())
            throw Stopped{};
    });
    // In the space's order: tightening, rods, then the counts.
    std::vector<Priced> all;
    excluded = 0;
    for (const Grid& grid : grids)
        excluded += grid.excluded;
    for (std::size_t r = 0; r < ratios.size(); ++r) {
        for (std::size_t choice = 0; choice < rodChoices; ++choice) {
            for (std::size_t counts = 0; counts < side * side; ++counts) {
                const std::vector<Priced>& priced = grids[r * side * side + counts].byRods[choice];
                all.insert(all.end(), priced.begin(), priced.end());
            }
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Priced& a, const Priced& b) { return a.design.cost < b.design.cost; });
    return all;
}

std::optional<AnalysedCandidate> analyse(const OptimiserInputs& in, const CandidateDesign& c)
{
    AnalysisInputs a;
    a.layout = CandidateLayout(in.space, c);
    a.earth = in.earth;
    a.gridCurrent = in.gridCurrent;
    std::optional<AnalysisResult> r;
    try {
        r = AnalyzeGrounding(a, in.settings);
    } catch (const Exception&) {
        return std::nullopt;  // too many elements for this machine, say: no candidate
    }
    if (!r)
        return std::nullopt;
    AnalysedCandidate out{c, r->rg, r->gpr, r->touchMax, r->stepMax, false, 0};
    const double keep = 1 - in.goal.margin;
    out.worstShare = std::max(r->touchMax / (in.goal.tolerableTouch * keep), r->stepMax / (in.goal.tolerableStep * keep));
    if (in.goal.largestResistance)
        out.worstShare = std::max(out.worstShare, r->rg / *in.goal.largestResistance);
    if (in.goal.largestGpr)
        out.worstShare = std::max(out.worstShare, r->gpr / *in.goal.largestGpr);
    out.passes = out.worstShare <= 1;
    return out;
}

}  // namespace

OptimiserResult OptimiseGrid(const OptimiserInputs& in, const std::function<bool(const OptimiserProgress&)>& progress)
{
    OptimiserResult result;
    std::size_t families = 0, excluded = 0;
    std::vector<Priced> priced;
    try {
        priced = pricedCandidates(in, families, excluded, [&] { return !progress || progress({}); });
    } catch (const Stopped&) {
        result.stopped = true;
        return result;
    }
    const std::vector<Priced> candidates = std::move(priced);
    result.candidates = candidates.size() + excluded;
    result.passedOver = excluded;
    // Each family's state: unknown, its densest analysed and passing, or dead.
    enum class Family { Unknown, Alive, Dead };
    std::vector<Family> state(families, Family::Unknown);
    std::vector<CandidateDesign> failed;  // analysed and over a limit
    // Each grid analysed, whatever its dose: its figures serve them all;
    // none where the analysis could not take it, which tells nothing of the
    // others.
    using GridKey = std::pair<std::size_t, std::pair<int, int>>;
    const auto gridOf = [](const Priced& p) { return GridKey{p.family, {p.design.nAcross, p.design.nAlong}}; };
    std::map<GridKey, std::optional<AnalysedCandidate>> figures;
    const auto failedGrid = [&](const Priced& p) {
        const auto known = figures.find(gridOf(p));
        return known != figures.end() && known->second && !known->second->passes;
    };
    std::set<const Priced*> taken;  // each candidate run, itself or by its grid
    std::vector<AnalysedCandidate> analysed;
    std::optional<double> best;  // the cheapest passing cost so far
    const auto keep = [&](const AnalysedCandidate& a) {
        analysed.push_back(a);
        if (a.passes && (!best || a.design.cost < *best))
            best = a.design.cost;
    };
    // Each family's densest candidate, to probe it by.
    std::vector<const Priced*> densest(families, nullptr);
    for (const Priced& p : candidates) {
        const Priced*& d = densest[p.family];
        if (!d || p.design.nAcross + p.design.nAlong > d->design.nAcross + d->design.nAlong)
            d = &p;
    }
    // The richest in rods of each tightening and conductor counts, whose
    // rods hold every other's there: its failure passes over them all.
    std::map<std::pair<double, std::pair<int, int>>, const Priced*> richest;
    for (const Priced& p : candidates) {
        const Priced*& r = richest[{p.design.ratio, {p.design.nAcross, p.design.nAlong}}];
        if (!r || rodsWithin(r->design.rods, p.design.rods))
            r = &p;
    }
    // About how many analyses the search takes in all, at most: those done
    // and, for each candidate from the one reached on that costs less than
    // the best and is not passed over with its family, its grid and its
    // probes' grids, each once, where not analysed yet.
    const Priced* reached = candidates.data();
    const auto estimate = [&] {
        std::set<GridKey> left;
        for (const Priced* q = reached; q < candidates.data() + candidates.size(); ++q) {
            if (best && q->design.cost >= *best)
                break;
            if (state[q->family] == Family::Dead)
                continue;
            for (const Priced* g : {q, densest[q->family], richest[{q->design.ratio, {q->design.nAcross, q->design.nAlong}}]}) {
                if (!figures.count(gridOf(*g)))
                    left.insert(gridOf(*g));
            }
        }
        return result.analysed + left.size();
    };
    // Analyses one (or takes its grid's figures); false when the progress
    // said stop.
    const auto run = [&](const Priced& p) {
        taken.insert(&p);
        auto known = figures.find(gridOf(p));
        if (known == figures.end()) {
            known = figures.emplace(gridOf(p), analyse(in, p.design)).first;
            ++result.analysed;
        }
        if (std::optional<AnalysedCandidate> a = known->second) {
            a->design = p.design;
            keep(*a);
            if (!a->passes)
                failed.push_back(p.design);
        }
        if (progress && !progress({result.analysed, result.candidates, estimate(), best})) {
            result.stopped = true;
            return false;
        }
        return true;
    };
    const auto probe = [&](const Priced& q) { return figures.count(gridOf(q)) ? true : run(q); };
    for (const Priced& p : candidates) {
        reached = &p;
        if (in.exhaustive) {
            if (!run(p))
                break;
            continue;
        }
        if (best && p.design.cost >= *best)
            break;  // the rest cost no less than what passes
        if (const auto known = figures.find(gridOf(p)); known != figures.end()) {
            // Its grid was analysed, as a probe or with another dose.
            if (taken.count(&p))
                continue;  // itself, as a probe
            if (known->second && known->second->passes) {
                AnalysedCandidate a = *known->second;
                a.design = p.design;
                keep(a);
            } else {
                ++result.passedOver;
            }
            continue;
        }
        // No more conductors either way and no more rods than one that
        // failed, at the same tightening: more metal never lets a larger
        // touch or step through.
        const auto dominated = [&] {
            return std::any_of(failed.begin(), failed.end(), [&](const CandidateDesign& f) {
                return p.design.ratio == f.ratio && p.design.nAcross <= f.nAcross && p.design.nAlong <= f.nAlong &&
                       rodsWithin(p.design.rods, f.rods);
            });
        };
        if (state[p.family] == Family::Dead || dominated()) {
            ++result.passedOver;
            continue;
        }
        if (state[p.family] == Family::Unknown) {
            const Priced& top = *densest[p.family];
            if (&top != &p) {
                if (!probe(top))
                    break;
                const bool dead = failedGrid(top);
                state[p.family] = dead ? Family::Dead : Family::Alive;
                if (dead) {
                    ++result.passedOver;
                    continue;
                }
            } else {
                state[p.family] = Family::Alive;
            }
        }
        if (const Priced* r = richest[{p.design.ratio, {p.design.nAcross, p.design.nAlong}}]; r != &p) {
            if (!probe(*r))
                break;
            if (dominated()) {
                ++result.passedOver;
                continue;
            }
        }
        if (!run(p))
            break;
    }
    for (const AnalysedCandidate& a : analysed) {
        if (a.passes)
            result.passing.push_back(a);
    }
    std::stable_sort(result.passing.begin(), result.passing.end(),
                     [](const AnalysedCandidate& a, const AnalysedCandidate& b) { return a.design.cost < b.design.cost; });
    if (result.passing.empty()) {
        for (const AnalysedCandidate& a : analysed) {
            if (!result.closest || a.worstShare < result.closest->worstShare)
                result.closest = a;
        }
    }
    return result;
}

}  // namespace core
