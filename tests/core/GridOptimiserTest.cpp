// The optimiser's cheapest safe grid against the exhaustive search of the
// same space, on sites of one and two layers either way, with and without
// a resistance limit; a stop keeps what was found; a site nothing passes
// says which came nearest.
#include "DoseTable.h"
#include "GridOptimiser.h"
#include "LayoutFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

using namespace core;

namespace {

OptimiserInputs site(const LayeredEarth& earth)
{
    OptimiserInputs in;
    in.space.outline.kind = ShapeKind::Rectangle;
    in.space.outline.width = 20;
    in.space.outline.length = 24;
    in.space.fewest = 2;
    in.space.most = 5;
    in.space.ratios = {1, 1.6};
    in.space.rods = {{}, {RodPlacement::Corners, 1, 3}, {RodPlacement::Joints, 1, 3}};
    in.earth = earth;
    in.gridCurrent = 1000;
    in.costs.conductorPerMetre = 10;
    in.costs.trenchPerMetre = 5;
    in.costs.joint = 20;
    in.costs.rod = 30;
    in.costs.rodPerMetre = 4;
    in.settings.elementLength = 2;
    in.settings.rasterStep = 1;
    // Limits that a middling grid just meets: the cheapest safe one lies
    // inside the space, not at its edge.
    AnalysisInputs middle;
    middle.layout = CandidateLayout(in.space, {4, 4, 1, {}, 0});
    middle.earth = earth;
    middle.gridCurrent = in.gridCurrent;
    const AnalysisResult r = *AnalyzeGrounding(middle, in.settings);
    in.goal.tolerableTouch = r.touchMax * 1.01;
    in.goal.tolerableStep = r.stepMax * 1.01;
    return in;
}

}  // namespace

TEST(GridOptimiser, FindsTheExhaustiveSearchsCheapestSafeGridAnalysingFewer)
{
    for (const auto& [earth, limited] : {std::pair{LayeredEarth{{200}, {}}, false}, std::pair{LayeredEarth{{300, 80}, {2}}, false},
                                         std::pair{LayeredEarth{{80, 600}, {3}}, false},
                                         std::pair{LayeredEarth{{300, 80}, {2}}, true}}) {
        {
            OptimiserInputs in = site(earth);
            if (limited) {
                // A resistance a little under the middling grid's.
                AnalysisInputs a{CandidateLayout(in.space, {4, 4, 1, {}, 0}), earth, in.gridCurrent};
                in.goal.largestResistance = AnalyzeGrounding(a, in.settings)->rg * 0.97;
            }
            const std::string what = std::to_string(earth.rho.size()) + " layers, rho1 " + std::to_string(earth.rho[0]) +
                                     (limited ? ", resistance limited" : "");
            OptimiserInputs all = in;
            all.exhaustive = true;
            const OptimiserResult everything = OptimiseGrid(all);
            // The progress's estimate of the analyses in all never falls
            // short of what the search then took, nor grows as it goes.
            std::vector<std::size_t> estimates;
            const OptimiserResult searched = OptimiseGrid(in, [&](const OptimiserProgress& p) {
                if (p.analysed > 0)  // not while the candidates are priced
                    estimates.push_back(p.estimate);
                return true;
            });
            ASSERT_EQ(estimates.size(), searched.analysed) << what;
            for (std::size_t k = 0; k < estimates.size(); ++k) {
                EXPECT_GE(estimates[k], searched.analysed) << what << ", analysis " << k;
                if (k > 0) {
                    EXPECT_LE(estimates[k], estimates[k - 1]) << what << ", analysis " << k;
                }
            }
            ASSERT_TRUE(everything.Best()) << what;
            ASSERT_TRUE(searched.Best()) << what;
            EXPECT_EQ(searched.Best()->design, everything.Best()->design) << what;
            EXPECT_EQ(searched.candidates, everything.candidates) << what;
            EXPECT_EQ(everything.analysed, everything.candidates) << what;
            EXPECT_LT(searched.analysed, everything.analysed / 2) << what;
            EXPECT_TRUE(searched.Best()->passes);
            EXPECT_LE(searched.Best()->touchMax, in.goal.tolerableTouch);
            // Nothing cheaper in the whole space passes.
            for (const AnalysedCandidate& a : everything.passing)
                EXPECT_GE(a.design.cost, searched.Best()->design.cost) << what;
        }
    }
}

TEST(GridOptimiser, ALimitOnTheResistanceWithTheProductChoosesTheDoseToo)
{
    OptimiserInputs in = site({{200}, {}});
    in.costs.bag = 12;
    // The design's equivalent resistivity in uniform soil is the soil's.
    in.product = ProductLimit{200, 20 * 24, 0.3};
    OptimiserInputs all = in;
    all.exhaustive = true;
    const OptimiserResult everything = OptimiseGrid(all);
    const OptimiserResult searched = OptimiseGrid(in);
    ASSERT_TRUE(everything.Best() && searched.Best());
    EXPECT_EQ(searched.Best()->design, everything.Best()->design);
    EXPECT_GT(searched.passedOver, 0u);  // the doses over the limit, at least
    // The chosen dose meets the limit, and a lighter one would not.
    const CandidateDesign& d = searched.Best()->design;
    const double length = MeasureLayout(CandidateLayout(in.space, d)).conductorLength;
    const auto resistance = [&](const Dose& dose) {
        return 200.0 / dose.divisor * (1 / (4 * std::sqrt(480 / std::numbers::pi)) + 1 / length);
    };
    const Dose& chosen = DoseFor(d.dose);
    EXPECT_LE(resistance(chosen), 0.3);
    for (const Dose& dose : kDoses) {
        if (dose.bagsPerMetre < chosen.bagsPerMetre) {
            EXPECT_GT(resistance(dose), 0.3) << dose.code;
        }
    }
}

TEST(GridOptimiser, AStopKeepsTheBestSoFarAndNothingPassingSaysTheNearest)
{
    OptimiserInputs in = site({{200}, {}});
    in.exhaustive = true;
    std::size_t told = 0;
    const OptimiserResult stopped = OptimiseGrid(in, [&](const OptimiserProgress& p) {
        told = p.analysed;
        return p.analysed < 40;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.analysed, 40u);
    EXPECT_EQ(told, 40u);
    ASSERT_FALSE(stopped.passing.empty());
    for (std::size_t k = 1; k < stopped.passing.size(); ++k)
        EXPECT_LE(stopped.passing[k - 1].design.cost, stopped.passing[k].design.cost);

    // Stopped while the candidates are priced: nothing analysed. And priced
    // on one core, the same search as on all of them.
    const OptimiserResult early = OptimiseGrid(in, [](const OptimiserProgress&) { return false; });
    EXPECT_TRUE(early.stopped);
    EXPECT_EQ(early.analysed, 0u);
    EXPECT_TRUE(early.passing.empty());
    in.exhaustive = false;
    OptimiserInputs oneCore = in;
    oneCore.settings.threads = 1;
    const OptimiserResult onAll = OptimiseGrid(in), onOne = OptimiseGrid(oneCore);
    ASSERT_TRUE(onAll.Best() && onOne.Best());
    EXPECT_EQ(onOne.Best()->design, onAll.Best()->design);
    EXPECT_EQ(onOne.analysed, onAll.analysed);
    EXPECT_EQ(onOne.passedOver, onAll.passedOver);

    in.goal.tolerableTouch /= 100;
    const OptimiserResult none = OptimiseGrid(in);
    EXPECT_FALSE(none.Best());
    ASSERT_TRUE(none.closest);
    EXPECT_GT(none.closest->worstShare, 1);
    // Every family's densest was tried and failed: nothing else was.
    EXPECT_EQ(none.analysed, 6u);
    EXPECT_EQ(none.analysed + none.passedOver, none.candidates);
}
