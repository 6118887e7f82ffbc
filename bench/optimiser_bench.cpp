// The optimiser on IEEE Std 80-2013 Annex H's Grid 3 site (70 × 70 m,
// 300 Ω·m over 100 Ω·m, IG 744,8 A; tolerable voltages for 70 kg standing
// on 2500 Ω·m rock 0,1 m thick, 0,5 s) at 1 m elements, beside the
// exhaustive search of the same space in the same run: the candidates it
// analysed and passed over, both times, and whether both chose the same
// design. Goal: the same cheapest design in at most a tenth of the
// exhaustive search's time, and under 20 s.
#include "GridOptimiser.h"
#include "ParallelWork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

core::OptimiserInputs grid3Site()
{
    core::OptimiserInputs in;
    in.space.outline.kind = core::ShapeKind::Rectangle;
    in.space.outline.width = 70;
    in.space.outline.length = 70;
    in.space.fewest = 2;
    in.space.most = 11;
    in.space.ratios = {1, 1.5};
    in.space.rods = core::RodChoicesOf({3, 7.5});
    in.earth = {{300, 100}, {6.096}};
    in.gridCurrent = 744.8;
    in.costs.conductorPerMetre = 10;
    in.costs.trenchPerMetre = 5;
    in.costs.joint = 20;
    in.costs.rod = 30;
    in.costs.rodPerMetre = 4;
    // IEEE Std 80 eqs. 27, 30 and 33: Cs for the rock over the top layer,
    // then the tolerable touch and step for 70 kg.
    const double rho = 300, rhoS = 2500, hs = 0.1, ts = 0.5;
    const double cs = 1 - 0.09 * (1 - rho / rhoS) / (2 * hs + 0.09);
    in.goal.tolerableTouch = (1000 + 1.5 * cs * rhoS) * 0.157 / std::sqrt(ts);
    in.goal.tolerableStep = (1000 + 6 * cs * rhoS) * 0.157 / std::sqrt(ts);
    return in;
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void describe(const char* what, const core::OptimiserResult& r, double time)
{
    // Skipped: never analysed; passed over by their family or by more metal
    // that failed, or dearer than the first that passed, or taking the
    // figures of a grid analysed with another dose.
    std::printf("%s: %zu candidates, %zu analysed, %zu skipped (%zu passed over, %zu dearer or sharing a grid), %.2f s",
                what,
                r.candidates, r.analysed, r.candidates - r.analysed, r.passedOver,
                r.candidates - r.analysed - std::min(r.passedOver, r.candidates - r.analysed), time);
    if (const core::AnalysedCandidate* best = r.Best())
        std::printf("; cheapest safe: %d x %d conductors, ratio %.2f, rods %s every %d, %.1f m, cost %.0f, touch %.1f V, "
                    "step %.1f V",
                    best->design.nAcross, best->design.nAlong, best->design.ratio,
                    best->design.rods.placement ? (*best->design.rods.placement == core::RodPlacement::Corners  ? "corners"
                                                   : *best->design.rods.placement == core::RodPlacement::Outline ? "outline"
                                                                                                                   : "joints")
                                                : "none",
                    best->design.rods.every, best->design.rods.length, best->design.cost, best->touchMax, best->stepMax);
    std::printf("\n");
}

}  // namespace

int main()
{
    core::OptimiserInputs in = grid3Site();
    std::printf("threads %d; tolerable touch %.1f V, step %.1f V\n", core::WorkerCount(0), in.goal.tolerableTouch,
                in.goal.tolerableStep);
    Clock::time_point start = Clock::now();
    const core::OptimiserResult searched = core::OptimiseGrid(in);
    const double searchTime = seconds(start);
    describe("optimiser", searched, searchTime);
    // The largest space the design's search makes, 2 to 40 conductors a
    // side of a 200 m square, priced whole and stopped after its first
    // analysis: the densest grid's, at 5 m elements and a 5 m map.
    core::OptimiserInputs wide = grid3Site();
    wide.settings.elementLength = wide.settings.rasterStep = 5;
    wide.space.outline.width = wide.space.outline.length = 200;
    wide.space.fewest = 2;
    wide.space.most = 40;
    wide.space.ratios = {1, 1.25, 1.5, 2};
    start = Clock::now();
    const core::OptimiserResult priced =
        core::OptimiseGrid(wide, [](const core::OptimiserProgress& p) { return p.analysed == 0; });
    std::printf("a 200 m square, 2 to 40 conductors a side: %zu candidates priced and the densest analysed, %.2f s\n",
                priced.candidates, seconds(start));
    in.exhaustive = true;
    start = Clock::now();
    const core::OptimiserResult everything = core::OptimiseGrid(in);
    const double allTime = seconds(start);
    describe("exhaustive", everything, allTime);
    const bool same = searched.Best() && everything.Best() && searched.Best()->design == everything.Best()->design;
    std::printf("same design: %s; time %.3f of the exhaustive search's (goal at most 0.1, and under 20 s)\n",
                same ? "yes" : "NO", searchTime / allTime);
    return same ? 0 : 1;
}
