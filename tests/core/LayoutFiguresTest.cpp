// What a layout measures: the rectangle of the design's fields, IEEE Std 80
// Annex B's L-shape, and the same grids moved, turned, cut into pieces or
// with a conductor sticking out; the outline is the conductors' outer face.
#include "LayoutFigures.h"
#include "MeshShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace core;

namespace {

constexpr double kDiameter = 0.01;

LayoutConductor wire(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y2}, 0.5, kDiameter}; }

// The L of Annex B's example 4 and Annex H's Grid 5: (0,0)–(70,0)–(70,35)–
// (35,35)–(35,105)–(0,105), conductors every 7 m.
GridLayout annexL()
{
    GridLayout l;
    for (int y = 0; y <= 105; y += 7)
        l.conductors.push_back(wire(0, y, y <= 35 ? 70 : 35, y));
    for (int x = 0; x <= 70; x += 7)
        l.conductors.push_back(wire(x, 0, x, x <= 35 ? 105 : 35));
    return l;
}

GridLayout transformed(const GridLayout& in, double dx, double dy, bool quarterTurn)
{
    const auto move = [&](LayoutPoint p) {
        return quarterTurn ? LayoutPoint{-p.y + dx, p.x + dy} : LayoutPoint{p.x + dx, p.y + dy};
    };
    GridLayout out = in;
    for (LayoutConductor& c : out.conductors) {
        c.a = move(c.a);
        c.b = move(c.b);
    }
    return out;
}

void expectSameFigures(const LayoutFigures& a, const LayoutFigures& b, const char* what)
{
    EXPECT_NEAR(a.conductorLength, b.conductorLength, 1e-9 * b.conductorLength) << what;
    EXPECT_NEAR(a.area, b.area, 1e-9 * b.area) << what;
    EXPECT_NEAR(a.perimeter, b.perimeter, 1e-9 * b.perimeter) << what;
    EXPECT_NEAR(a.largestDistance, b.largestDistance, 1e-9 * b.largestDistance) << what;
    EXPECT_EQ(a.joints, b.joints) << what;
    EXPECT_EQ(a.outline.size(), b.outline.size()) << what;
}

}  // namespace

TEST(LayoutFigures, TheRectangleOfTheFieldsIsTodaysGrid)
{
    const GridLayout grid = RectangleLayout({70, 70, 0.5, 11, 11, kDiameter}, {{0, 0}, {70, 70}}, 7.5, 0.016);
    ASSERT_EQ(grid.conductors.size(), 22u);
    // The width group runs the length at x = 0, 7, … 70; the last one on the far side exactly.
    EXPECT_EQ(grid.conductors[10].a, (LayoutPoint{70, 0}));
    EXPECT_EQ(grid.conductors[11].b, (LayoutPoint{70, 0}));
    EXPECT_EQ(grid.rods[1].at, (LayoutPoint{70, 70}));
    EXPECT_EQ(grid.rods[1].top, 0.5);
    const LayoutFigures f = MeasureLayout(grid);
    EXPECT_DOUBLE_EQ(f.conductorLength, 1540);
    EXPECT_DOUBLE_EQ(f.rodLength, 15);
    EXPECT_DOUBLE_EQ(f.area, 4900);
    EXPECT_DOUBLE_EQ(f.perimeter, 280);
    EXPECT_DOUBLE_EQ(f.extentX, 70);
    EXPECT_DOUBLE_EQ(f.extentY, 70);
    EXPECT_NEAR(f.largestDistance, std::hypot(70, 70), 1e-9);
    EXPECT_EQ(f.joints, 121u);
    EXPECT_EQ(f.corners, 4u);
    EXPECT_EQ(f.tees, 36u);
    EXPECT_EQ(f.crossings, 81u);
    EXPECT_EQ(f.freeEnds, 0u);
    EXPECT_EQ(f.outline, (std::vector<LayoutPoint>{{0, 0}, {70, 0}, {70, 70}, {0, 70}}));
    // One conductor a side is no grid to measure an area by, only a length.
    const LayoutFigures line = MeasureLayout(RectangleLayout({30, 20, 0.5, 1, 3, kDiameter}));
    EXPECT_DOUBLE_EQ(line.conductorLength, 60);
    EXPECT_DOUBLE_EQ(line.area, 0);
}

TEST(LayoutFigures, AnLShapesNotchIsOutsideItsOutline)
{
    const LayoutFigures f = MeasureLayout(annexL());
    EXPECT_DOUBLE_EQ(f.conductorLength, 1575);
    EXPECT_DOUBLE_EQ(f.area, 4900);
    EXPECT_DOUBLE_EQ(f.perimeter, 350);
    EXPECT_DOUBLE_EQ(f.extentX, 70);
    EXPECT_DOUBLE_EQ(f.extentY, 105);
    EXPECT_NEAR(f.largestDistance, std::hypot(70, 105), 1e-9);
    EXPECT_EQ(f.outline, (std::vector<LayoutPoint>{{0, 0}, {70, 0}, {70, 35}, {35, 35}, {35, 105}, {0, 105}}));
    // 6 × 16 crossings along the long leg, 5 × 6 more in the short one.
    EXPECT_EQ(f.joints, 126u);
}

TEST(LayoutFigures, MovedTurnedOrCutTheFiguresStay)
{
    const GridLayout l = annexL();
    const LayoutFigures f = MeasureLayout(l);
    expectSameFigures(MeasureLayout(transformed(l, 1234.5, -678.25, false)), f, "moved");
    expectSameFigures(MeasureLayout(transformed(l, 10, 20, true)), f, "turned a quarter");
    // A conductor laid as two collinear pieces, and one laid twice.
    GridLayout cut = l;
    const LayoutConductor first = cut.conductors.front();
    cut.conductors.front().b = {30, 0};
    cut.conductors.push_back(wire(30, 0, first.b.x, first.b.y));
    cut.conductors.push_back(wire(0, 7, 70, 7));
    LayoutFigures c = MeasureLayout(cut);
    c.conductorLength -= 70;  // the one laid twice still counts its metal
    EXPECT_NEAR(c.planLength, f.planLength, 1e-9 * f.planLength);  // but not its trench
    EXPECT_NEAR(f.planLength, f.conductorLength, 1e-9 * f.planLength);
    expectSameFigures(c, f, "cut and doubled");
}

TEST(LayoutFigures, ConductorsOutsideTheMeshesAreNotItsOutline)
{
    // A square with a conductor running 5 m out of one side, and one
    // crossing it diagonally: the outline stays the square's.
    GridLayout grid = RectangleLayout({10, 10, 0.5, 2, 2, kDiameter});
    grid.conductors.push_back(wire(10, 5, 15, 5));
    grid.conductors.push_back(wire(0, 0, 10, 10));
    const LayoutFigures f = MeasureLayout(grid);
    EXPECT_EQ(f.outline, (std::vector<LayoutPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_DOUBLE_EQ(f.area, 100);
    EXPECT_DOUBLE_EQ(f.perimeter, 40);
    EXPECT_DOUBLE_EQ(f.extentX, 15);
    EXPECT_NEAR(f.conductorLength, 45 + std::hypot(10, 10), 1e-9);
    // Four corners (two of them where the diagonal ends, so T-joints), the
    // T where the stub leaves, its free end.
    EXPECT_EQ(f.joints, 6u);
    EXPECT_EQ(f.corners, 2u);
    EXPECT_EQ(f.tees, 3u);
    EXPECT_EQ(f.freeEnds, 1u);
    EXPECT_EQ(f.crossings, 0u);
    EXPECT_EQ(MeasureLayout(GridLayout{}).joints, 0u);
}

// IEEE Std 80-2013 Annex B, example 4: the L's effective number of parallel
// conductors; a square's and a rectangle's as the standard simplifies them.
TEST(LayoutFigures, ParallelConductorsOfTheAnnexL)
{
    const ParallelConductors l = ParallelConductorsOf(MeasureLayout(annexL()));
    EXPECT_DOUBLE_EQ(l.na, 9);
    EXPECT_NEAR(l.nb, 1.12, 0.005);
    EXPECT_NEAR(l.nc, 1.21, 0.005);
    EXPECT_DOUBLE_EQ(l.nd, 1);
    EXPECT_NEAR(l.n, 12.2, 0.05);
    for (const auto& [largo, ancho] : {std::pair{70.0, 70.0}, std::pair{60.0, 40.0}}) {
        const ParallelConductors r = ParallelConductorsOf(MeasureLayout(RectangleLayout({largo, ancho, 0.5, 5, 4, kDiameter})));
        EXPECT_NEAR(r.nc, 1, 1e-12);
        EXPECT_NEAR(r.nd, 1, 1e-12);
        EXPECT_NEAR(r.n, r.na * r.nb, 1e-12);
    }
}

// The simplified equations take a mesh of conductors across and along at
// even steps; anything else is said.
TEST(LayoutFigures, TheMeshTheSimplifiedEquationsTake)
{
    const MeshShape l = MeshShapeOf(annexL());
    ASSERT_TRUE(l.spacings);
    EXPECT_DOUBLE_EQ(l.spacings->across, 7);
    EXPECT_DOUBLE_EQ(l.spacings->along, 7);
    const MeshShape rectangle = MeshShapeOf(RectangleLayout({60, 40, 0.5, 5, 4, kDiameter}));
    ASSERT_TRUE(rectangle.spacings);
    EXPECT_DOUBLE_EQ(rectangle.spacings->across, 10);
    EXPECT_DOUBLE_EQ(rectangle.spacings->along, 20);

    GridLayout diagonal = RectangleLayout({70, 70, 0.5, 4, 4, kDiameter});
    diagonal.conductors.push_back(wire(0, 0, 70, 70));
    EXPECT_FALSE(MeshShapeOf(diagonal).spacings);
    EXPECT_EQ(MeshShapeOf(diagonal).whyNot, "tiene conductores que no corren a lo ancho ni a lo largo");
    GridLayout uneven = RectangleLayout({70, 70, 0.5, 4, 4, kDiameter});
    uneven.conductors.push_back(wire(5, 0, 5, 70));
    EXPECT_EQ(MeshShapeOf(uneven).whyNot, "sus conductores no están a distancias iguales");
    EXPECT_EQ(MeshShapeOf(RectangleLayout({70, 70, 0.5, 4, 1, kDiameter})).whyNot,
              "no tiene conductores en las dos direcciones");
}

// The largest distance, from the hull's points, is the largest between any
// two conductor ends (crossings lie between ends): random
// conductors at any angle, collinear runs and a grid in a line.
TEST(LayoutFigures, TheLargestDistanceIsTheFarthestPairOfEnds)
{
    std::mt19937 random(46);
    std::uniform_real_distribution<double> at(-50, 50);
    for (int trial = 0; trial < 200; ++trial) {
        GridLayout l;
        const int count = 1 + trial % 12;
        for (int k = 0; k < count; ++k) {
            if (trial % 3 == 0)  // on one line: every end collinear
                l.conductors.push_back(wire(k * 3.0, k * 1.5, k * 3.0 + 2, k * 1.5 + 1));
            else
                l.conductors.push_back(wire(at(random), at(random), at(random), at(random)));
        }
        double farthest = 0;
        std::vector<LayoutPoint> ends;
        for (const LayoutConductor& c : l.conductors)
            ends.insert(ends.end(), {c.a, c.b});
        for (std::size_t i = 0; i < ends.size(); ++i) {
            for (std::size_t j = i + 1; j < ends.size(); ++j)
                farthest = std::max(farthest, std::hypot(ends[i].x - ends[j].x, ends[i].y - ends[j].y));
        }
        // The graph may join ends a micrometre apart: to 10⁻¹².
        EXPECT_NEAR(MeasureLayout(l).largestDistance, farthest, 1e-12 * farthest) << "trial " << trial;
    }
}
