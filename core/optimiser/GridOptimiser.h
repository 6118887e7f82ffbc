#pragma once
// The cheapest grid that is safe: within a design's outline (a rectangle or
// an L, T or U), the conductor counts each way, the tightening of a
// rectangle's meshes toward its edge and the rods (none, at the corners,
// every k-th joint of the outline, at every joint; of the listed lengths)
// are searched for the least total cost whose numerical analysis passes:
// largest touch and step under the tolerable voltages less a margin, and
// the resistance and GPR under the limits asked for.
//
// Not every candidate is analysed. Each is priced first, from its bill of
// materials alone, and they are taken cheapest first: the first that
// passes is the cheapest, and nothing dearer is analysed. Candidates of one
// family (the same tightening and rods) differ only in their conductors,
// and more conductors never let a larger touch or step through: the
// family's densest is analysed when the family is first met, and when it
// fails the whole family is passed over; a candidate with no more
// conductors either way and no more rods than one that failed, at the same
// tightening, is passed over too. The analysis keeps what it prepared for
// the soil and the depths between candidates of one family. The candidates
// are priced on every core, each grid apart with all its rods.

#include "BillOfMaterials.h"
#include "GridGeometry.h"
#include "SafetyDefaults.h"
#include "GroundingAnalysis.h"
#include "LayoutSource.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace core {

// Rods of a candidate: none, or a placement with its k and length.
struct RodChoice {
    std::optional<RodPlacement> placement;
    int every = 1;  // along the outline, every k-th joint
    double length = 0;

    bool operator==(const RodChoice&) const = default;
};

struct OptimiserSpace {
    // The outline, the conductor's size and any fence; its counts, ratio,
    // spacings and rods are what the search sets.
    ShapeValues outline;
    int fewest = 2, most = 12;       // conductors each way
    std::vector<double> ratios{1};   // 1: even spacing; a rectangle's only
    std::vector<RodChoice> rods{{}};
    double rodDiameter = 0.016;      // m
};

// No rods, and each placement (the outline every 1 to 3 joints) with each
// length.
std::vector<RodChoice> RodChoicesOf(const std::vector<double>& lengths);

struct OptimiserGoal {
    double tolerableTouch = 0, tolerableStep = 0;  // V
    double margin = 0;                             // a share of them kept free, 0.1 = 10 %
    std::optional<double> largestResistance;       // Ω, the analysis's Rg
    std::optional<double> largestGpr;              // V
};

// A largest resistance with the product: each grid is tried with each of
// the list's doses whose resistance, (ρeq / divisor)(1/(4√(A/π)) + 1/LC) as
// the design's calculation gives it, is within the limit. ρeq depends only
// on the outline's area, the depth and the soil: the design's.
struct ProductLimit {
    double rhoEq = 0;  // Ω·m, before the divisor
    double area = 0;   // m²
    double largestResistance = 0;  // Ω
};

struct OptimiserInputs {
    OptimiserSpace space;
    OptimiserGoal goal;
    LayeredEarth earth;
    double gridCurrent = 0;  // IG, A
    UnitCosts costs;
    double bagsPerMetre = 0;  // of the design's dose, when the dose is not searched
    std::optional<ProductLimit> product;
    AnalysisSettings settings;
    bool exhaustive = false;  // analyse every candidate, for comparison
};

struct CandidateDesign {
    int nAcross = 2, nAlong = 2;
    double ratio = 1;
    RodChoice rods;
    int dose = 0;  // kg of product a metre, searched; 0: the design's own
    double cost = 0;

    bool operator==(const CandidateDesign&) const = default;
};

// The design's rod pattern for a placement: an even rectangle's rods are
// placed as that pattern places them (every k-th crossing from each
// corner), an outline's otherwise (every k-th joint from its first).
RodPattern RodPatternOf(RodPlacement placement);

// The shape whose layout the candidate is; none for an even rectangle with
// rods, whose rods follow the design's rod patterns instead.
std::optional<ShapeValues> CandidateShape(const OptimiserSpace& space, const CandidateDesign& candidate);

// The candidate's layout; throws Exception for one its outline cannot take.
GridLayout CandidateLayout(const OptimiserSpace& space, const CandidateDesign& candidate);

struct AnalysedCandidate {
    CandidateDesign design;
    double rg = 0, gpr = 0, touchMax = 0, stepMax = 0;
    bool passes = false;
    // How far over its limit the worst figure is: the largest of touch and
    // step over their allowed values (and the resistance and GPR over
    // theirs); at most 1 when it passes.
    double worstShare = 0;
};

struct OptimiserProgress {
    std::size_t analysed = 0;
    std::size_t candidates = 0;  // in all
    // About how many analyses the search takes in all, at most: those done
    // and one for each grid still to be judged that costs less than the best.
    std::size_t estimate = 0;
    std::optional<double> bestCost;
};

struct OptimiserResult {
    std::vector<AnalysedCandidate> passing;  // every one analysed that passed, cheapest first
    std::optional<AnalysedCandidate> closest;  // with none passing, the nearest to it
    std::size_t candidates = 0, analysed = 0, passedOver = 0;
    bool stopped = false;  // by the progress; what was found so far stands
    const AnalysedCandidate* Best() const { return passing.empty() ? nullptr : &passing.front(); }
};

// `progress` is told after each analysis, and now and then while the
// candidates are priced (nothing analysed yet); it returns false to stop.
OptimiserResult OptimiseGrid(const OptimiserInputs& inputs,
                             const std::function<bool(const OptimiserProgress&)>& progress = {});

}  // namespace core
