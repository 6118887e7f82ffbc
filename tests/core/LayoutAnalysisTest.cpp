// The numerical analysis of layouts other than the rectangle, against
// IEEE Std 80-2013 Annex H: a grid with an unbonded fence (Grid 4), an
// L-shape with a bonded fence (Grid 5) and diagonals (Grid 6), each inside
// the three programs' range widened by 2 %; then the figures that must not
// change when a layout is moved, turned or has a conductor cut in two.
#include "GroundingAnalysis.h"
#include "SurfaceRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace core;

namespace {

constexpr double kConductor = 0.0105;  // 2/0 AWG copper
constexpr double kRod = 0.0159;
constexpr double kDepth = 0.5;
constexpr double kCurrent = 744.8;
constexpr double kPostLength = 0.762;
constexpr double kPostDiameter = 0.051;
constexpr double kPostSpacing = 3.28;

LayoutConductor wire(double x1, double y1, double x2, double y2, double depth = kDepth)
{
    return {{x1, y1}, {x2, y2}, depth, kConductor};
}

LayoutRod rod(double x, double y, double length) { return {{x, y}, kDepth, length, kRod}; }

// A closed path of fence lines of `group`, with a post from the surface at
// each corner and every post spacing or less along each side.
void fenceAlong(GridLayout& layout, const std::vector<LayoutPoint>& corners, const std::string& group,
                std::vector<LayoutRod>& posts)
{
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const LayoutPoint a = corners[k], b = corners[(k + 1) % corners.size()];
        layout.fences.push_back({a, b, group});
        const int pieces = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kPostSpacing - 1e-9));
        for (int i = 0; i < pieces; ++i) {
            const double s = static_cast<double>(i) / pieces;
            posts.push_back({{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s}, 0, kPostLength, kPostDiameter});
        }
    }
}

// Grid 3: 70 m square, conductors every 14 m, 7,5 m rods at the 20
// crossings of its perimeter.
GridLayout grid3()
{
    GridLayout g;
    for (int k = 0; k <= 70; k += 14) {
        g.conductors.push_back(wire(k, 0, k, 70));
        g.conductors.push_back(wire(0, k, 70, k));
    }
    for (int k = 0; k <= 70; k += 14) {
        for (int j = 0; j <= 70; j += 14) {
            if (k == 0 || k == 70 || j == 0 || j == 70)
                g.rods.push_back(rod(k, j, 7.5));
        }
    }
    return g;
}

// Grid 4: Grid 3 and a fence earthed on its own, 3 m outside the grid, with
// a conductor buried 4 m outside.
GridLayout grid4()
{
    GridLayout g = grid3();
    MetalGroup fence{"cerco", {}, {}};
    const double o = 4;
    fence.conductors = {wire(-o, -o, 70 + o, -o), wire(70 + o, -o, 70 + o, 70 + o), wire(70 + o, 70 + o, -o, 70 + o),
                        wire(-o, 70 + o, -o, -o)};
    fenceAlong(g, {{-3, -3}, {73, -3}, {73, 73}, {-3, 73}}, "cerco", fence.rods);
    g.separate.push_back(fence);
    return g;
}

// Grid 5: the L (0,0)–(70,0)–(70,35)–(35,35)–(35,105)–(0,105), conductors
// every 7 m, 7,5 m rods at its corners and every other crossing along each
// side, and a fence bonded to the grid 1 m inside its outer conductors.
GridLayout grid5()
{
    GridLayout g;
    for (int y = 0; y <= 105; y += 7)
        g.conductors.push_back(wire(0, y, y <= 35 ? 70 : 35, y));
    for (int x = 0; x <= 70; x += 7)
        g.conductors.push_back(wire(x, 0, x, x <= 35 ? 105 : 35));
    // The corners, and every other crossing along each side from its first
    // corner; a side of five spans takes one, 14 m along: 24 rods.
    const std::vector<LayoutPoint> corners{{0, 0}, {70, 0}, {70, 35}, {35, 35}, {35, 105}, {0, 105}};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const LayoutPoint a = corners[k], b = corners[(k + 1) % corners.size()];
        const int spans = static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y) / 7));
        for (int i = 0; i < spans; i += 2) {
            if (spans != 5 || i <= 2)
                g.rods.push_back(rod(a.x + (b.x - a.x) * i / spans, a.y + (b.y - a.y) * i / spans, 7.5));
        }
    }
    fenceAlong(g, {{1, 1}, {69, 1}, {69, 34}, {34, 34}, {34, 104}, {1, 104}}, "", g.rods);
    return g;
}

// Grid 6: a 70 m square, conductors at 0, 14, 56 and 70 m both ways and
// both diagonals; 7,5 m rods at the corners, 2,5 m ones inside.
GridLayout grid6()
{
    GridLayout g;
    for (const int k : {0, 14, 56, 70}) {
        g.conductors.push_back(wire(k, 0, k, 70));
        g.conductors.push_back(wire(0, k, 70, k));
    }
    g.conductors.push_back(wire(0, 0, 70, 70));
    g.conductors.push_back(wire(70, 0, 0, 70));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{70, 0}, std::pair{0, 70}, std::pair{70, 70}})
        g.rods.push_back(rod(x, y, 7.5));
    for (const auto& [x, y] :
         {std::pair{14, 14}, std::pair{56, 14}, std::pair{14, 56}, std::pair{56, 56}, std::pair{35, 35}})
        g.rods.push_back(rod(x, y, 2.5));
    return g;
}

AnalysisInputs inputs(GridLayout layout, LayeredEarth earth)
{
    AnalysisInputs in;
    in.layout = std::move(layout);
    in.earth = std::move(earth);
    in.gridCurrent = kCurrent;
    return in;
}

const LayeredEarth kHighOverLow{{300, 100}, {6.096}};
const LayeredEarth kLowOverHigh{{100, 300}, {6.096}};

// The published range widened by 2 %.
void expectWithin(double value, double low, double high, const std::string& what)
{
    EXPECT_GE(value, low * 0.98) << what;
    EXPECT_LE(value, high * 1.02) << what;
}

// The surface raster's value at a node, (x, y) in metres.
double nodeAt(const SurfaceRaster& r, double x, double y)
{
    return r.At(static_cast<int>(std::lround((x - r.x0) / r.step)), static_cast<int>(std::lround((y - r.y0) / r.step)));
}

GridLayout moved(GridLayout g, double dx, double dy, bool quarterTurn)
{
    const auto move = [&](LayoutPoint& p) {
        p = quarterTurn ? LayoutPoint{-p.y + dx, p.x + dy} : LayoutPoint{p.x + dx, p.y + dy};
    };
    const auto metal = [&](std::vector<LayoutConductor>& conductors, std::vector<LayoutRod>& rods) {
        for (LayoutConductor& c : conductors) {
            move(c.a);
            move(c.b);
        }
        for (LayoutRod& r : rods)
            move(r.at);
    };
    metal(g.conductors, g.rods);
    for (MetalGroup& m : g.separate)
        metal(m.conductors, m.rods);
    for (FenceLine& f : g.fences) {
        move(f.a);
        move(f.b);
    }
    return g;
}

}  // namespace

TEST(LayoutAnalysis, annexHGridsFallWithinThePublishedRanges)
{
    const struct {
        const char* name;
        AnalysisInputs in;
        double rg[2], gpr[2], touch[2], step[2];  // step {0, 0}: not published
    } grids[] = {
        {"Grid 4", inputs(grid4(), kHighOverLow), {0.96, 0.97}, {717.9, 722.6}, {261.1, 264.9}, {0, 0}},
        {"Grid 5", inputs(grid5(), kHighOverLow), {0.81, 0.81}, {602.7, 606.4}, {131.6, 138.1}, {83.0, 90.7}},
        {"Grid 6", inputs(grid6(), kLowOverHigh), {1.42, 1.43}, {1054, 1068}, {134.4, 140.2}, {77.4, 99.2}},
    };
    for (const auto& g : grids) {
        const std::optional<AnalysisResult> r = AnalyzeGrounding(g.in, {});
        ASSERT_TRUE(r) << g.name;
        const std::string name = g.name;
        expectWithin(r->rg, g.rg[0], g.rg[1], name + " Rg");
        expectWithin(r->gpr, g.gpr[0], g.gpr[1], name + " GPR");
        expectWithin(r->touchMax, g.touch[0], g.touch[1], name + " touch");
        if (g.step[1] > 0)
            expectWithin(r->stepMax, g.step[0], g.step[1], name + " step");
        // The touch map leaves out the posts' tops; the largest step never
        // strides onto one.
        for (const LayoutRod& post : g.in.layout.rods) {
            if (post.top == 0) {
                EXPECT_GE(std::hypot(r->stepMaxAt.x - post.at.x, r->stepMaxAt.y - post.at.y), kFootRadius) << name;
            }
        }
    }
}

TEST(LayoutAnalysis, aFenceEarthedOnItsOwnTakesNoNetCurrentAndTransfersPartOfTheGpr)
{
    const std::optional<AnalysisResult> r = AnalyzeGrounding(inputs(grid4(), kHighOverLow), {});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->separate.size(), 1u);
    const SeparateMetalResult& fence = r->separate[0];
    EXPECT_EQ(fence.name, "cerco");
    EXPECT_DOUBLE_EQ(fence.transferred, r->gpr - fence.potential);
    expectWithin(fence.transferred, 309.2, 312.4, "transferred");
    expectWithin(r->gpr - nodeAt(r->surface, 0, 0), 127.1, 130.1, "touch at the grid's corner");
    expectWithin(fence.potential - nodeAt(r->surface, -4, -4), 49.9, 51.1, "fence touch 1 m outside its corner");
    // Its own touch: within a metre of its line, the worst at least the
    // published point's, and nowhere on a post.
    ASSERT_TRUE(fence.fenceTouchMax);
    EXPECT_GE(*fence.fenceTouchMax, fence.potential - nodeAt(r->surface, -4, -4) - 1e-9);
    const double x = fence.fenceTouchAt.x, y = fence.fenceTouchAt.y;
    const double fromLine = std::min({std::abs(x + 3), std::abs(x - 73), std::abs(y + 3), std::abs(y - 73)});
    EXPECT_LE(fromLine, kFenceReach + 1e-9) << x << ", " << y;
    // Grid 4's corner mesh is Grid 3's: T1 there.
    ASSERT_TRUE(r->t1 && r->s1);
    EXPECT_NEAR(*r->t1, r->gpr - nodeAt(r->surface, 7, 7), 0.01 * *r->t1);
}

TEST(LayoutAnalysis, aLayoutMovedTurnedOrCutGivesTheSameFigures)
{
    const AnalysisInputs l = inputs(grid5(), kHighOverLow);
    const std::optional<AnalysisResult> reference = AnalyzeGrounding(l, {});
    ASSERT_TRUE(reference);
    AnalysisInputs cut = inputs(grid6(), kLowOverHigh);
    const std::optional<AnalysisResult> whole = AnalyzeGrounding(cut, {});
    ASSERT_TRUE(whole);
    const LayoutConductor first = cut.layout.conductors[1];  // (0, 0)–(70, 0)
    cut.layout.conductors[1].b = {30, 0};
    cut.layout.conductors.push_back({{30, 0}, first.b, first.depth, first.diameter});
    const struct {
        const char* name;
        AnalysisInputs in;
        const AnalysisResult& expected;
    } cases[] = {
        {"moved", inputs(moved(l.layout, 100.5, -37, false), kHighOverLow), *reference},
        {"turned", inputs(moved(l.layout, 0, 0, true), kHighOverLow), *reference},
        {"cut in two", cut, *whole},
    };
    for (const auto& c : cases) {
        const std::optional<AnalysisResult> r = AnalyzeGrounding(c.in, {});
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->elements, c.expected.elements) << c.name;
        for (const auto figure : {&AnalysisResult::rg, &AnalysisResult::touchMax, &AnalysisResult::stepMax})
            EXPECT_NEAR((*r).*figure, c.expected.*figure, 1e-6 * c.expected.*figure) << c.name;
    }
}

TEST(LayoutAnalysis, diagonalsLeaveNoCornerMeshForT1AndS1)
{
    const std::optional<AnalysisResult> r = AnalyzeGrounding(inputs(grid6(), kLowOverHigh), {2, 1});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->t1);
    EXPECT_FALSE(r->s1);
    // Without the diagonals the corner mesh is 14 m square again.
    GridLayout square = grid6();
    square.conductors.resize(8);
    const std::optional<AnalysisResult> s = AnalyzeGrounding(inputs(square, kLowOverHigh), {2, 1});
    ASSERT_TRUE(s && s->t1 && s->s1);
    EXPECT_NEAR(*s->t1, s->gpr - nodeAt(s->surface, 7, 7), 1e-3 * *s->t1);
}
