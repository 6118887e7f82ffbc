// Layouts made from a few values: L, T and U outlines meshed at a spacing,
// a rectangle tightened toward its edge, diagonals, a fence off the outline
// with its posts, and rods at corners, along the outline and at joints.
#include "LayoutFigures.h"
#include "LayoutShapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

TEST(LayoutShapes, OutlinesMeshedAtASpacingGiveTheirFigures)
{
    const struct {
        const char* name;
        std::vector<LayoutPoint> outline;
        double across, along;
        std::size_t conductors;
        double length, area, perimeter;
    } shapes[] = {
        // IEEE 80 Annex B, example 4.
        {"L", LOutline(70, 105, 35, 70), 7, 7, 27, 1575, 4900, 350},
        {"T", TOutline(60, 50, 20, 20), 10, 10, 13, 470, 1800, 220},
        {"U", UOutline(50, 40, 10, 10), 10, 10, 14, 340, 1100, 240},
        // A spacing that does not divide the side: the last one shorter.
        {"rectangle", {{0, 0}, {25, 0}, {25, 10}, {0, 10}}, 10, 10, 6, 25 * 2 + 10 * 4, 250, 70},
    };
    for (const auto& s : shapes) {
        const GridLayout l = MeshedOutline(s.outline, s.across, s.along, {0.5, 0.01});
        const LayoutFigures f = MeasureLayout(l);
        EXPECT_EQ(l.conductors.size(), s.conductors) << s.name;
        EXPECT_NEAR(f.conductorLength, s.length, 1e-9) << s.name;
        EXPECT_NEAR(f.area, s.area, 1e-9) << s.name;
        EXPECT_NEAR(f.perimeter, s.perimeter, 1e-9) << s.name;
    }
    EXPECT_TRUE(MeshedOutline({{0, 0}, {10, 0}, {5, 8}, {0, 8}}, 1, 1, {}).conductors.empty());  // a slanted side
    EXPECT_TRUE(MeshedOutline(LOutline(70, 105, 35, 70), 0, 7, {}).conductors.empty());
}

TEST(LayoutShapes, ATightenedRectangleKeepsItsOutlineAndCount)
{
    const GridLayout even = TightenedRectangle(60, 40, 7, 5, 1, {0.5, 0.01});
    const GridLayout tight = TightenedRectangle(60, 40, 7, 5, 1.5, {0.5, 0.01});
    for (const GridLayout* l : {&even, &tight}) {
        const LayoutFigures f = MeasureLayout(*l);
        EXPECT_EQ(l->conductors.size(), 12u);
        EXPECT_NEAR(f.area, 2400, 1e-9);
        EXPECT_NEAR(f.conductorLength, 7 * 40 + 5 * 60, 1e-9);
    }
    // Across: spacings 1, 1,5, 2,25 and back, over 60 m; the edge's the smallest.
    const double unit = 60 / (2 * (1 + 1.5 + 2.25));
    EXPECT_NEAR(tight.conductors[1].a.x, unit, 1e-9);
    EXPECT_NEAR(tight.conductors[2].a.x - tight.conductors[1].a.x, 1.5 * unit, 1e-9);
    EXPECT_NEAR(tight.conductors[3].a.x, 30, 1e-9);
    EXPECT_NEAR(even.conductors[1].a.x, 10, 1e-9);
}

TEST(LayoutShapes, DiagonalsFenceAndRodsOverALayout)
{
    GridLayout l = TightenedRectangle(20, 10, 5, 3, 1, {0.5, 0.01});
    AddRods(l, RodPlacement::Corners, 1, 3, 0.016);
    EXPECT_EQ(l.rods.size(), 4u);
    GridLayout outline = l;
    AddRods(outline, RodPlacement::Outline, 2, 3, 0.016);  // every other joint from each corner
    EXPECT_EQ(outline.rods.size(), 4u + 2);  // the corners and the middle of each long side
    GridLayout joints = l;
    AddRods(joints, RodPlacement::Joints, 1, 3, 0.016);
    EXPECT_EQ(joints.rods.size(), 15u);
    EXPECT_DOUBLE_EQ(joints.rods.back().top, 0.5);

    AddDiagonals(l, {0.5, 0.01});
    EXPECT_EQ(l.conductors.size(), 10u);
    EXPECT_NEAR(MeasureLayout(l).conductorLength, 5 * 10 + 3 * 20 + 2 * std::hypot(20, 10), 1e-9);

    AddFence(l, {1, 3, 0.8, 0.05, "cerco"});
    ASSERT_EQ(l.fences.size(), 4u);
    EXPECT_EQ(l.fences[0].a, (LayoutPoint{-1, -1}));
    EXPECT_EQ(l.fences[1].a, (LayoutPoint{21, -1}));
    EXPECT_EQ(l.fences[2].a, (LayoutPoint{21, 11}));
    ASSERT_EQ(l.separate.size(), 1u);
    EXPECT_EQ(l.separate[0].rods.size(), 2u * (8 + 4));  // 22 m sides in 8, 12 m ones in 4
    EXPECT_EQ(l.separate[0].rods[0].top, 0);
    EXPECT_EQ(l.rods.size(), 4u);  // a separate fence's posts are not the grid's

    GridLayout inside = TightenedRectangle(20, 10, 5, 3, 1, {0.5, 0.01});
    AddFence(inside, {-1, 4, 0.8, 0.05, ""});  // bonded, a metre inside
    EXPECT_EQ(inside.fences[0].a, (LayoutPoint{1, 1}));
    EXPECT_EQ(inside.rods.size(), 2u * (5 + 2));
    EXPECT_TRUE(inside.separate.empty());
}
