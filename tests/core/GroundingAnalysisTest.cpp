// The numerical analysis against published figures: closed forms of a rod,
// a wire and a segment's own potential, and IEEE Std 80-2013 Annex H's
// Grid 1 as three programs of record computed it; then the kernel's
// invariances (layers that are one, the limits of the top layer's
// thickness, reciprocity, continuity) and the map's symmetry.
#include "AnalysisDesign.h"
#include "EarthKernel.h"
#include "Errors.h"
#include "GroundingAnalysis.h"
#include "MutualColumns.h"
#include "SurfacePotential.h"

#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <numeric>
#include <random>

using namespace core;

namespace {

double resistance(const EarthKernel& kernel, const std::vector<GroundElement>& elements)
{
    const std::vector<double> currents = UnitCurrents(kernel, elements);
    return 1 / std::accumulate(currents.begin(), currents.end(), 0.0);
}

// A straight conductor from `a` to `b` cut into `pieces` elements.
std::vector<GroundElement> conductor(Point3 a, Point3 b, double radius, int pieces)
{
    std::vector<GroundElement> elements;
    for (int k = 0; k < pieces; ++k) {
        const double s0 = static_cast<double>(k) / pieces;
        const double s1 = static_cast<double>(k + 1) / pieces;
        elements.push_back({{a.x + (b.x - a.x) * s0, a.y + (b.y - a.y) * s0, a.z + (b.z - a.z) * s0},
                            {a.x + (b.x - a.x) * s1, a.y + (b.y - a.y) * s1, a.z + (b.z - a.z) * s1},
                            radius,
                            0,
                            false});
    }
    return elements;
}

LayeredEarth uniform(double rho) { return {{rho}, {}}; }

// The rectangle of a design's fields with rods at `rods`, as the design
// window hands it to the analysis.
GridLayout rectangle(const GridGeometry& grid, double conductorRadius, const std::vector<RodPosition>& rods = {},
                     double rodLength = 0, double rodRadius = 0)
{
    return RectangleAnalysisLayout(grid, 2 * conductorRadius, rods, {RodPattern::None, 1, rodLength, 2 * rodRadius});
}

// IEEE Std 80-2013 Annex H, Grid 1: 70 m square, 6 × 6 conductors, 0.5 m
// deep, 10.5 mm across, 140 Ω·m, IG 744.8 A, no rods.
AnalysisInputs annexHGrid1()
{
    AnalysisInputs in;
    in.layout = rectangle({70, 70, 0.5, 6, 6}, 0.0105 / 2);
    in.earth = uniform(140);
    in.gridCurrent = 744.8;
    return in;
}

}  // namespace

TEST(GroundingAnalysis, segmentsOwnPotentialMatchesTheClosedForm)
{
    // A 10 m segment 0.5 m deep, 5 mm radius, its mean surface potential
    // per ampere of a uniform current.
    const GroundElement segment{{0, 0, 0.5}, {10, 0, 0.5}, 0.005, 0, false};
    EXPECT_NEAR(EarthKernel(uniform(100)).MutualPotential(segment, segment), 14.941, 0.001);
    EXPECT_NEAR(EarthKernel({{1000, 30}, {5}}).MutualPotential(segment, segment), 129.95, 0.01);
}

TEST(GroundingAnalysis, rodAndWireApproachTheirClosedForms)
{
    // A 3 m rod from the surface, 8 mm radius, 100 Ω·m: the thin-wire
    // limit 33.20 Ω (Dwight's formula gives 33.49 Ω).
    EXPECT_NEAR(resistance(EarthKernel(uniform(100)), conductor({0, 0, 0}, {0, 0, 3}, 0.008, 120)), 33.20, 0.1);
    // A 20 m wire 0.5 m deep, 5 mm radius, 100 Ω·m: Sunde's 8.50 Ω.
    EXPECT_NEAR(resistance(EarthKernel(uniform(100)), conductor({0, 0, 0.5}, {20, 0, 0.5}, 0.005, 80)), 8.50,
                0.085);
}

TEST(GroundingAnalysis, annexHGrid1FallsWithinThePublishedRange)
{
    const std::optional<AnalysisResult> r = AnalyzeGrounding(annexHGrid1(), {});
    ASSERT_TRUE(r);
    // The three programs' ranges, widened by 2 %.
    EXPECT_GE(r->rg, 1.00 * 0.98);
    EXPECT_LE(r->rg, 1.01 * 1.02);
    ASSERT_TRUE(r->t1 && r->s1);
    EXPECT_GE(*r->t1, 194.9 * 0.98);
    EXPECT_LE(*r->t1, 200.9 * 1.02);
    EXPECT_GE(r->touchMax, 202.7 * 0.98);
    EXPECT_LE(r->touchMax, 209.0 * 1.02);
    EXPECT_GE(*r->s1, 87.2 * 0.98);
    EXPECT_LE(*r->s1, 93.0);
    EXPECT_NEAR(r->gpr, 744.8 * r->rg, 1e-9);
    EXPECT_EQ(r->rodShare, 0);
    // The map's worst touch point agrees with the refined maximum.
    double mapped = 0;
    for (const double v : r->touch.values)
        mapped = std::max(mapped, v);
    EXPECT_LE(mapped, r->touchMax + 1e-9);
    EXPECT_GT(mapped, 0.97 * r->touchMax);
}

TEST(GroundingAnalysis, twoLayerKernelKeepsItsLimits)
{
    const GroundElement top{{0, 0, 0.5}, {10, 0, 0.5}, 0.005, 0, false};
    const double in100 = EarthKernel(uniform(100)).MutualPotential(top, top);
    // Equal resistivities are one soil; a very thick top layer is the top
    // layer alone.
    EXPECT_NEAR(EarthKernel({{100, 100}, {5}}).MutualPotential(top, top), in100, 1e-9 * in100);
    EXPECT_NEAR(EarthKernel({{100, 1000}, {1e5}}).MutualPotential(top, top), in100, 1e-3 * in100);
    // A top layer that vanishes leaves the bottom one.
    GroundElement below = top;
    below.layer = 1;
    EXPECT_NEAR(EarthKernel({{1000, 100}, {1e-7}}).MutualPotential(below, below), in100, 1e-3 * in100);

    // Reciprocity between layers, and the potential continuous across the
    // interface, for either contrast.
    for (const LayeredEarth& earth : {LayeredEarth{{1000, 30}, {2}}, LayeredEarth{{30, 1000}, {2}}}) {
        const EarthKernel kernel(earth);
        const GroundElement rod{{3, 1, 2.5}, {3, 1, 4}, 0.008, 1, true};
        EXPECT_NEAR(kernel.MutualPotential(top, rod), kernel.MutualPotential(rod, top),
                    1e-3 * kernel.MutualPotential(top, rod));
        for (const GroundElement& source : {top, rod}) {
            const double above = kernel.PointPotential({6, 2, 2 - 1e-7}, 0, source);
            const double under = kernel.PointPotential({6, 2, 2 + 1e-7}, 1, source);
            EXPECT_NEAR(above, under, 1e-5 * above);
        }
    }
}

TEST(GroundingAnalysis, swappingLengthAndWidthMirrorsTheMap)
{
    AnalysisInputs in;
    in.layout = rectangle({20, 12, 0.6, 4, 5}, 0.005);
    in.earth = uniform(100);
    in.gridCurrent = 1000;
    AnalysisInputs swapped = in;
    swapped.layout = rectangle({12, 20, 0.6, 5, 4}, 0.005);
    const std::optional<AnalysisResult> r = AnalyzeGrounding(in, {});
    const std::optional<AnalysisResult> s = AnalyzeGrounding(swapped, {});
    ASSERT_TRUE(r && s);
    for (const auto figure : {&AnalysisResult::rg, &AnalysisResult::touchMax, &AnalysisResult::stepMax})
        EXPECT_NEAR((*r).*figure, (*s).*figure, 1e-6 * std::abs((*r).*figure));
    ASSERT_TRUE(r->t1 && s->t1 && r->s1 && s->s1);
    EXPECT_NEAR(*r->t1, *s->t1, 1e-6 * *r->t1);
    EXPECT_NEAR(*r->s1, *s->s1, 1e-6 * *r->s1);
    ASSERT_EQ(r->touch.nx, s->touch.ny);
    ASSERT_EQ(r->touch.ny, s->touch.nx);
    for (int j = 0; j < r->touch.ny; ++j) {
        for (int i = 0; i < r->touch.nx; ++i)
            ASSERT_NEAR(r->touch.At(i, j), s->touch.At(j, i), 1e-6 * r->gpr) << i << ", " << j;
    }
}

TEST(GroundingAnalysis, stopsWhenTold)
{
    double last = 0;
    int calls = 0;
    const std::optional<AnalysisResult> r = AnalyzeGrounding(annexHGrid1(), {}, [&](double done) {
        EXPECT_GE(done, last);
        last = done;
        return ++calls < 2;
    });
    EXPECT_FALSE(r);
    EXPECT_EQ(calls, 2);
}

TEST(GroundingAnalysis, farImagesSummedAheadAgreeWithTheSeries)
{
    // Rods across the interface of a strong contrast, either way round.
    for (const LayeredEarth& earth : {LayeredEarth{{1000, 30}, {2}}, LayeredEarth{{30, 1000}, {2}}}) {
        const GridLayout layout = rectangle({10, 10, 0.5, 3, 3}, 0.005, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, 3, 0.008);
        const std::vector<GroundElement> elements = MeshGround(layout, earth, 1).elements;
        const EarthKernel series(earth);
        EarthKernel tabled(earth);
        tabled.Prepare(elements, 30, 4);  // as the analysis does for 1 m elements
        const double exact = resistance(series, elements);
        EXPECT_NEAR(resistance(tabled, elements), exact, 2e-3 * exact);
        for (const GroundElement& source : {elements.front(), elements.back()}) {
            for (const Point3 p : {Point3{5, 5, 0}, Point3{-2, 12, 0}}) {
                const double v = series.PointPotential(p, 0, source);
                EXPECT_NEAR(tabled.PointPotential(p, 0, source), v, 2e-3 * v);
            }
        }
    }
}

TEST(GroundingAnalysis, refusesWhatWouldOutgrowADesktopBeforeStarting)
{
    AnalysisInputs in = annexHGrid1();
    in.layout = rectangle({2000, 2000, 0.5, 200, 200}, 0.0105 / 2);
    AnalysisSettings coarse;
    coarse.rasterStep = 10;  // a map it takes
    EXPECT_THROW(
        {
            try {
                AnalyzeGrounding(in, coarse);
            } catch (const Exception& e) {
                const std::string message = e.what();
                EXPECT_EQ(message.substr(0, 53), "The grid would take 800000 elements, whose system nee");
                EXPECT_NE(message.find("needs 4768.4 GiB of memory; this machine takes at most " +
                                       std::to_string(MaxAnalysisElements()) + ": choose longer elements."),
                          std::string::npos)
                    << message;
                throw;
            }
        },
        Exception);
    in.layout = rectangle({2000, 2000, 0.5, 2, 2}, 0.0105 / 2);
    EXPECT_THROW(AnalyzeGrounding(in, {}), Exception);  // 16 million map points

    // A quarter of the memory holds the system: 16 GiB take 23170 elements.
    EXPECT_EQ(MaxAnalysisElements(16.0 * 1024 * 1024 * 1024), 23170u);
    EXPECT_EQ(MaxAnalysisElements(0), 0u);

    // Fine elements on long rods: 400 depths, and as many squared tables.
    in.layout = rectangle({5, 5, 0.5, 2, 2}, 0.0105 / 2, {{0, 0}, {5, 5}}, 20, 0.008);
    AnalysisSettings fine;
    fine.elementLength = 0.05;
    try {
        AnalyzeGrounding(in, fine);
        ADD_FAILURE() << "analysed";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "The rods would put elements at more than 200 depths: choose longer elements.");
    }
    fine.elementLength = 0.2;  // 100 depths
    EXPECT_TRUE(AnalyzeGrounding(in, fine));
}

TEST(GroundingAnalysis, layeredTransformAgreesWithTheImagesAndKeepsItsLimits)
{
    const GroundElement grid{{0, 0, 0.5}, {1, 0, 0.5}, 0.005, 0, false};
    const GroundElement deep{{0, 1, 2.5}, {0, 1, 3.5}, 0.008, 1, true};
    const Point3 points[] = {{0.5, 0.3, 0}, {4, 3, 0}, {20, -5, 0}};
    for (const LayeredEarth& earth : {LayeredEarth{{1000, 30}, {2}}, LayeredEarth{{30, 1000}, {2}}}) {
        EarthKernel images(earth);
        // Two layers by the transform, and as three whose last two are one.
        EarthKernel two = EarthKernel::ByTransform(earth);
        EarthKernel three({{earth.rho[0], earth.rho[1], earth.rho[1]}, {2, 6}});
        // Unprepared, the transform's rest beyond its singular images is
        // taken at the element's middle, within half a per cent here.
        for (const GroundElement& source : {grid, deep}) {
            const double v = images.PointPotential(points[0], 0, source);
            EXPECT_NEAR(two.PointPotential(points[0], 0, source), v, 5e-3 * v);
        }
        // Prepared as the analysis prepares them, the images the rays put
        // near keep their line form and the kernels agree to the filter's
        // accuracy.
        for (EarthKernel* kernel : {&images, &two, &three})
            kernel->Prepare({grid, deep}, 40, 2);
        for (const GroundElement& source : {grid, deep}) {
            for (const Point3& p : points) {
                const double v = images.PointPotential(p, 0, source);
                EXPECT_NEAR(two.PointPotential(p, 0, source), v, 1e-5 * v);
                EXPECT_NEAR(three.PointPotential(p, 0, source), two.PointPotential(p, 0, source), 1e-9 * v);
            }
            const double m = images.MutualPotential(grid, source);
            EXPECT_NEAR(two.MutualPotential(grid, source), m, 1e-5 * m);
        }
    }
    // Three distinct layers: reciprocity, and the potential continuous
    // across both interfaces (within the filter's accuracy: each side
    // keeps other images in line form).
    const EarthKernel three({{300, 50, 1000}, {1, 4}});
    const GroundElement middle{{0, 1, 2}, {0, 1, 3}, 0.008, 1, true};
    const GroundElement bottom{{0, 1, 4.5}, {0, 1, 5.5}, 0.008, 2, true};
    for (const auto& [a, b] : {std::pair{grid, middle}, std::pair{grid, bottom}, std::pair{middle, bottom}}) {
        const double ab = three.MutualPotential(a, b);
        EXPECT_NEAR(three.MutualPotential(b, a), ab, 1e-6 * ab);
    }
    for (const GroundElement& source : {grid, middle, bottom}) {
        for (const auto& [depth, upper] : {std::pair{1.0, 0}, std::pair{4.0, 1}}) {
            const double above = three.PointPotential({3, 2, depth - 1e-7}, upper, source);
            const double under = three.PointPotential({3, 2, depth + 1e-7}, upper + 1, source);
            EXPECT_NEAR(above, under, 2e-3 * above) << depth;
        }
    }
}

TEST(GroundingAnalysis, soilsThatAreElectricallyTwoLayersGiveTheTwoLayerFigures)
{
    // Each soil of two layers, then split into three (in its top or its
    // bottom layer) and four (in both) by a contrast of one in a million,
    // which no merging takes for equal: the transform's figures must be the
    // series's, every voltage within 0.5 % or 10⁻⁴ of GPR. The grid lies
    // above the interface with rods through it, or below it.
    struct Soil {
        double top, bottom, thickness;
    };
    constexpr double kSplit = 1 + 1e-6;
    for (const Soil& soil : {Soil{1, 10, 2}, Soil{10, 1, 2}, Soil{1, 1000, 2}, Soil{1000, 1, 2}, Soil{1, 10000, 2},
                             Soil{10000, 1, 2}, Soil{1, 10000, 0.4}, Soil{10000, 1, 0.4}}) {
        const double h = soil.thickness;
        AnalysisInputs in;
        in.layout = rectangle({30, 30, 0.5, 4, 4}, 0.005,
                              RodPositions(GridGeometry{30, 30, 0.5, 4, 4}, {RodPattern::Corners, 1, 3, 0.016}), 3, 0.008);
        in.gridCurrent = 1000;
        in.earth = {{soil.top, soil.bottom}, {h}};
        const std::optional<AnalysisResult> series = AnalyzeGrounding(in, {});
        ASSERT_TRUE(series && series->t1 && series->s1);
        const double gpr = series->rg * in.gridCurrent;
        for (const LayeredEarth& split :
             {LayeredEarth{{soil.top, soil.top * kSplit, soil.bottom}, {h / 2, h}},
              LayeredEarth{{soil.top, soil.bottom, soil.bottom * kSplit}, {h, h + 4}},
              LayeredEarth{{soil.top, soil.top * kSplit, soil.bottom, soil.bottom * kSplit}, {h / 2, h, h + 4}}}) {
            in.earth = split;
            const std::optional<AnalysisResult> transform = AnalyzeGrounding(in, {});
            ASSERT_TRUE(transform && transform->t1 && transform->s1);
            const auto bound = [gpr](double v) { return std::max(5e-3 * std::abs(v), 1e-4 * gpr); };
            const std::string soilText = std::to_string(soil.top) + " over " + std::to_string(soil.bottom) + ", " +
                                         std::to_string(split.rho.size()) + " layers";
            EXPECT_NEAR(transform->rg, series->rg, 1e-4 * series->rg) << soilText;
            EXPECT_NEAR(transform->touchMax, series->touchMax, bound(series->touchMax)) << soilText;
            EXPECT_NEAR(transform->stepMax, series->stepMax, bound(series->stepMax)) << soilText;
            EXPECT_NEAR(*transform->t1, *series->t1, bound(*series->t1)) << soilText;
            EXPECT_NEAR(*transform->s1, *series->s1, bound(*series->s1)) << soilText;
            EXPECT_NEAR(transform->rodShare, series->rodShare, 1e-3 * series->rodShare) << soilText;
        }
    }
}

TEST(GroundingAnalysis, aRastersFarImagesTakenAtChebyshevPointsGiveTheSumAtEachNode)
{
    // Annex H's Grid 1 in uniform soil, a grid with rods in two layers, and
    // random layouts (conductors at any angle, rods anywhere) in three, at
    // 0,5 m and 0,3 m steps: every node within 10⁻⁶ of the largest
    // potential of the exact sum there.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0, 60);
    std::vector<std::pair<GridLayout, LayeredEarth>> cases{
        {rectangle({70, 70, 0.5, 6, 6}, 0.0105 / 2), uniform(140)},
        {rectangle({40, 30, 0.5, 5, 4}, 0.005, {{0, 0}, {40, 0}, {20, 15}, {0, 30}}, 6, 0.008), {{100, 300}, {2}}}};
    for (int n = 0; n < 2; ++n) {
        GridLayout g;
        for (int c = 0; c < 12; ++c)
            g.conductors.push_back({{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
                                    0.5, 0.01});
        for (int r = 0; r < 6; ++r)
            g.rods.push_back({{coordinate(random), coordinate(random)}, 0.5, 3, 0.016});
        cases.push_back({g, {{300, 50, 1000}, {1, 4}}});
    }
    for (const auto& [layout, earth] : cases) {
        const std::vector<GroundElement> elements = MeshGround(layout, earth, 1).elements;
        EarthKernel kernel(earth);
        kernel.Prepare(elements, 200, 4);
        std::vector<double> currents;
        for (std::size_t k = 0; k < elements.size(); ++k)
            currents.push_back(1 + 0.5 * std::sin(static_cast<double>(k)));
        SurfacePotential field(kernel, elements, currents);
        field.SumFarAhead(-5, 80, -5, 80);
        for (const double step : {0.5, 0.3, 3.0, 7.0}) {
            const int nx = static_cast<int>(80 / step), ny = static_cast<int>(70 / step);
            std::vector<double> raster(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
            field.OnRaster(-5, -5, step, nx, ny, raster.data());
            double largest = 0, worst = 0;
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    const double exact = field.At(-5 + i * step, -5 + j * step);
                    largest = std::max(largest, std::abs(exact));
                    worst = std::max(worst, std::abs(raster[static_cast<std::size_t>(j * nx + i)] - exact));
                }
            }
            EXPECT_LT(worst, 1e-6 * largest) << elements.size() << " elements, step " << step;
        }
    }
}

TEST(GroundingAnalysis, tabledPartSummedAheadAgreesWithTheSumAtEachPoint)
{
    for (const LayeredEarth& earth : {LayeredEarth{{1000, 30}, {2}}, LayeredEarth{{300, 50, 1000}, {1, 4}}}) {
        const GridLayout layout = rectangle({20, 12, 0.5, 5, 4}, 0.005, {{0, 0}, {12, 20}}, 5, 0.008);
        const std::vector<GroundElement> elements = MeshGround(layout, earth, 1).elements;
        EarthKernel kernel(earth);
        kernel.Prepare(elements, 40, 4);
        const std::vector<double> currents(elements.size(), 1.0);
        const SurfacePotential each(kernel, elements, currents);
        SurfacePotential ahead(kernel, elements, currents);
        ahead.SumFarAhead(-2, 14, -2, 22);
        // A cubic between points a quarter of the tabled part's depth apart:
        // within a few parts in ten thousand of the whole.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{6.3, 10.1}, std::pair{-1.7, 21.9}, std::pair{13.9, -2.0}}) {
            const double v = each.At(x, y);
            EXPECT_NEAR(ahead.At(x, y), v, 5e-4 * v) << x << ", " << y;
        }
        EXPECT_DOUBLE_EQ(ahead.At(30, 30), each.At(30, 30));  // outside the raster: summed there
    }
}

TEST(GroundingAnalysis, systemAndMapTakenManyAtATimeAgreeWithTheKernelPairByPair)
{
    // Rods through the interfaces and a grid above them, so depth groups,
    // near images, far tables and the exact pairs all take part.
    for (const LayeredEarth& earth : {LayeredEarth{{1000, 30}, {2}}, LayeredEarth{{300, 50, 1000}, {1, 4}}}) {
        const GridLayout layout = rectangle({20, 12, 0.5, 5, 4}, 0.005, {{0, 0}, {6, 10}, {12, 20}}, 5, 0.008);
        const std::vector<GroundElement> elements = MeshGround(layout, earth, 1).elements;
        EarthKernel kernel(earth);
        kernel.Prepare(elements, 40, 4);
        MutualColumns columns(kernel, elements);
        std::vector<double> column(elements.size());
        for (std::size_t i = 0; i < elements.size(); i += 7) {
            columns.Fill(i, column.data());
            for (std::size_t j = 0; j <= i; ++j) {
                const double exact = kernel.MutualPotential(elements[i], elements[j]);
                ASSERT_NEAR(column[j], exact, 1e-12 * std::abs(exact)) << i << ", " << j;
            }
        }
        std::vector<double> currents(elements.size());
        for (std::size_t j = 0; j < currents.size(); ++j)
            currents[j] = 1 + 0.1 * static_cast<double>(j % 5);
        const SurfacePotential field(kernel, elements, currents);
        // On a conductor, over a rod, inside a mesh, off the grid, far off.
        for (const auto& [x, y] : {std::pair{0.0, 3.0}, std::pair{6.0, 10.0}, std::pair{3.3, 7.1},
                                   std::pair{-1.5, 21.0}, std::pair{35.0, -4.0}}) {
            double v = 0;
            for (std::size_t j = 0; j < elements.size(); ++j)
                v += currents[j] * kernel.PointPotential({x, y, 0}, 0, elements[j]);
            EXPECT_NEAR(field.At(x, y), v, 1e-12 * v) << x << ", " << y;
        }
    }
}

TEST(GroundingAnalysis, strongContrastsSumTheirDeepImagesInClosedForm)
{
    // Contrasts whose series reaches deeper than the depth where its rest is
    // summed in closed form, either way round: the same potentials as the
    // series taken image by image, near the grid and across the yard.
    for (const LayeredEarth& earth :
         {LayeredEarth{{1, 2000}, {0.5}}, LayeredEarth{{2000, 1}, {0.5}}, LayeredEarth{{1, 10000}, {0.2}}}) {
        const EarthKernel closed(earth);
        const EarthKernel series(earth, 1e12);
        ASSERT_LT(closed.Images(0, 0).size(), series.Images(0, 0).size() / 2);
        const GroundElement grid{{0, 0, 0.5}, {1, 0, 0.5}, 0.005, earth.LayerAt(0.5), false};
        const GroundElement rod{{0, 0, 1}, {0, 0, 2}, 0.008, 1, true};
        for (const GroundElement& source : {grid, rod}) {
            const double near = series.PointPotential({0, 0, 0}, 0, source);
            for (const double x : {0.0, 5.0, 30.0, 100.0})
                EXPECT_NEAR(closed.PointPotential({x, 3, 0}, 0, source), series.PointPotential({x, 3, 0}, 0, source),
                            1e-6 * near)
                    << x;
            const double self = series.MutualPotential(source, source);
            EXPECT_NEAR(closed.MutualPotential(source, source), self, 1e-9 * self);
        }
    }
}

TEST(GroundingAnalysis, anExtremeContrastIsAnalysedOrRefusedAtOnce)
{
    // Resistivities a billion times apart would take a series of billions of
    // images: the analysis ends with figures that grow with the contrast.
    AnalysisInputs in;
    in.layout = rectangle({30, 20, 0.5, 4, 6}, 0.005);
    in.gridCurrent = 1000;
    double lastRg = 0;
    for (const double bottom : {1e3, 1e6, 1e9, 1e12}) {
        in.earth = {{1, bottom}, {2}};
        const std::optional<AnalysisResult> r = AnalyzeGrounding(in, {});
        ASSERT_TRUE(r);
        EXPECT_TRUE(std::isfinite(r->rg) && std::isfinite(r->touchMax) && std::isfinite(r->stepMax)) << bottom;
        EXPECT_GT(r->rg, lastRg) << bottom;
        lastRg = r->rg;
    }
    // Under a layer of a few millimetres even the closed form would need
    // too many images first; resistivities beyond doubles' resolution apart
    // leave no series to sum.
    const struct {
        LayeredEarth earth;
        const char* message;
    } refused[] = {
        {{{1, 1e9}, {0.004}},
         "The first layer is too thin beside so strong a contrast for the numerical analysis: make it thicker or the "
         "resistivities closer."},
        {{{1e-300, 1e300}, {2}}, "The soil's resistivities are too far apart for the numerical analysis."},
        {{{1e300, 1e-300}, {2}}, "The soil's resistivities are too far apart for the numerical analysis."},
    };
    for (const auto& c : refused) {
        in.earth = c.earth;
        try {
            AnalyzeGrounding(in, {});
            ADD_FAILURE() << "analysed " << c.earth.rho[0] << " over " << c.earth.rho[1];
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

namespace {

// A 20 m square of 5 × 5 conductors with 7,5 m rods at its corners in
// 400 Ω·m: its rods stand where a raster point one element reach outside
// the grid lies level with them.
AnalysisInputs cornerRodsGrid()
{
    AnalysisInputs in;
    in.layout = rectangle({20, 20, 0.5, 5, 5}, 0.005, {{0, 0}, {20, 0}, {0, 20}, {20, 20}}, 7.5, 0.008);
    in.earth = uniform(400);
    in.gridCurrent = 1908;
    return in;
}

}  // namespace

// Elements whose near reach (four lengths) is a whole number of raster
// steps put raster points exactly at the reach of a rod's images: they
// must count in the near sum or the far one, never in neither.
TEST(GroundingAnalysis, aPointExactlyOneReachAwayCountsItsImages)
{
    const std::optional<AnalysisResult> reference = AnalyzeGrounding(cornerRodsGrid(), {0.3, 0.5});
    ASSERT_TRUE(reference);
    const struct {
        double element, raster;
    } cases[] = {{0.25, 0.5}, {0.25, 1.0}, {0.125, 0.5}, {0.5, 2.0}};
    for (const auto& c : cases) {
        const std::optional<AnalysisResult> r = AnalyzeGrounding(cornerRodsGrid(), {c.element, c.raster});
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->stepMax, reference->stepMax, 0.01 * reference->stepMax) << c.element << " m, " << c.raster;
        EXPECT_NEAR(r->touchMax, reference->touchMax, 0.01 * reference->touchMax) << c.element << " m, " << c.raster;
    }
}

// A map too coarse to have a node near the corner still finds the corner's
// step: the largest step and touch are never below S1 and T1.
TEST(GroundingAnalysis, theLargestVoltagesAreNeverBelowTheNamedPoints)
{
    // Over a thin resistive top the corner's step outdoes any mapped node's.
    AnalysisInputs wide = cornerRodsGrid();
    wide.layout = rectangle({300, 300, 0.5, 3, 3}, 0.005, {{0, 0}, {300, 0}, {0, 300}, {300, 300}}, 3, 0.008);
    wide.earth = {{1000, 100}, {2}};
    AnalysisInputs layered = annexHGrid1();
    layered.earth = {{300, 100, 1000}, {6.096, 20}};
    for (const auto& [name, in, settings] :
         {std::tuple{"300 m square, 3 × 3, corner rods, 10 m map", wide, AnalysisSettings{5, 10}},
          std::tuple{"Grid 1 in three layers, 2 m elements", layered, AnalysisSettings{2, 0.5}}}) {
        const std::optional<AnalysisResult> r = AnalyzeGrounding(in, settings);
        ASSERT_TRUE(r) << name;
        ASSERT_TRUE(r->s1 && r->t1) << name;
        EXPECT_GE(r->stepMax, *r->s1) << name;
        EXPECT_GE(r->touchMax, *r->t1) << name;
    }
}

// The tuned LAPACK and Eigen's own factorisation give the same currents,
// with and without separate metal (one right-hand side, or one per group).
TEST(GroundingAnalysis, theTunedAndEigensFactorisationsAgree)
{
    AnalysisInputs in = annexHGrid1();
    in.earth = {{100, 300}, {2}};
    in.layout.rods.push_back({{0, 0}, 0.5, 3, 0.016});
    MetalGroup& fence = GroupNamed(in.layout, "cerco");
    fence.conductors.push_back({{-3, -3}, {73, -3}, 0.3, 0.01});
    in.layout.fences.push_back({{-3, -3}, {73, -3}, "cerco"});
    for (const bool separate : {false, true}) {
        AnalysisInputs case_ = in;
        if (!separate) {
            case_.layout.separate.clear();
            case_.layout.fences.clear();
        }
        AnalysisSettings tuned{2, 2};
        AnalysisSettings eigen = tuned;
        eigen.solver = DenseSolver::Eigen;
        const AnalysisResult a = *AnalyzeGrounding(case_, tuned);
        const AnalysisResult b = *AnalyzeGrounding(case_, eigen);
        EXPECT_NEAR(a.rg, b.rg, 1e-10 * b.rg) << separate;
        EXPECT_NEAR(a.touchMax, b.touchMax, 1e-9 * b.gpr) << separate;
        EXPECT_NEAR(a.stepMax, b.stepMax, 1e-9 * b.gpr) << separate;
        EXPECT_NEAR(a.rodShare, b.rodShare, 1e-10) << separate;
        ASSERT_EQ(a.separate.size(), b.separate.size());
        for (std::size_t g = 0; g < a.separate.size(); ++g)
            EXPECT_NEAR(a.separate[g].potential, b.separate[g].potential, 1e-9 * b.gpr);
    }
}

// One worker, two or one per core: the same figures and maps.
TEST(GroundingAnalysis, theFiguresDoNotDependOnTheThreadCount)
{
    AnalysisInputs in = annexHGrid1();
    in.earth = {{100, 300}, {2}};
    in.layout.rods.push_back({{0, 0}, 0.5, 3, 0.016});
    std::optional<AnalysisResult> first;
    for (const int threads : {1, 2, 0}) {
        AnalysisSettings settings{2, 2};
        settings.threads = threads;
        const AnalysisResult r = *AnalyzeGrounding(in, settings);
        if (!first) {
            first = r;
            continue;
        }
        EXPECT_NEAR(r.rg, first->rg, 1e-10 * first->rg) << threads;
        EXPECT_NEAR(r.touchMax, first->touchMax, 1e-10 * first->gpr) << threads;
        EXPECT_NEAR(r.stepMax, first->stepMax, 1e-10 * first->gpr) << threads;
        ASSERT_EQ(r.surface.values.size(), first->surface.values.size());
        for (std::size_t k = 0; k < r.surface.values.size(); ++k)
            ASSERT_NEAR(r.surface.values[k], first->surface.values[k], 1e-10 * first->gpr) << k;
        ASSERT_EQ(r.step.values.size(), first->step.values.size());
        for (std::size_t k = 0; k < r.step.values.size(); ++k) {
            if (!std::isnan(first->step.values[k])) {
                ASSERT_NEAR(r.step.values[k], first->step.values[k], 1e-10 * first->gpr) << k;
            }
        }
    }
}

// A run after another of the same design reuses what that one prepared:
// another current, map step and rods moved at the same depths give the
// figures of a fresh run, to the last bit.
TEST(GroundingAnalysis, aRunReusingWhatTheLastPreparedGivesTheFreshFigures)
{
    AnalysisInputs first = annexHGrid1();
    first.earth = {{100, 300}, {2}};
    first.layout.rods.push_back({{0, 0}, 0.5, 3, 0.016});
    AnalysisInputs second = first;
    second.gridCurrent = 2 * first.gridCurrent;
    second.layout.rods[0].at = {70, 70};
    for (const AnalysisInputs& again : {first, second}) {
        ForgetPreparedAnalysis();
        AnalyzeGrounding(first, {2, 2});
        const AnalysisResult reused = *AnalyzeGrounding(again, {2, 1.5});
        ForgetPreparedAnalysis();
        const AnalysisResult fresh = *AnalyzeGrounding(again, {2, 1.5});
        EXPECT_EQ(reused.rg, fresh.rg);
        EXPECT_EQ(reused.touchMax, fresh.touchMax);
        EXPECT_EQ(reused.stepMax, fresh.stepMax);
        EXPECT_EQ(reused.surface.values, fresh.surface.values);
    }
}

// A coarse map is refined coarse to fine: its largest touch and step find
// those a fine map finds.
TEST(GroundingAnalysis, aCoarseMapsRefinementFindsTheFineMapsLargest)
{
    const AnalysisInputs in = annexHGrid1();
    const AnalysisResult fine = *AnalyzeGrounding(in, {2, 0.5});
    for (const double step : {3.0, 7.0}) {
        const AnalysisResult coarse = *AnalyzeGrounding(in, {2, step});
        EXPECT_NEAR(coarse.touchMax, fine.touchMax, 0.005 * fine.gpr) << step;
        EXPECT_NEAR(coarse.stepMax, fine.stepMax, 0.005 * fine.gpr) << step;
        // The map's nodes are the surface's there, at its edge too, where
        // the fine map has a node at the same point.
        for (const auto& [i, j] : {std::pair{0, 0}, std::pair{coarse.touch.nx - 1, 0}, std::pair{3, 2}}) {
            const SurfacePoint p = coarse.touch.Point(i, j);
            const int fi = static_cast<int>(std::lround((p.x - fine.touch.x0) / fine.touch.step));
            const int fj = static_cast<int>(std::lround((p.y - fine.touch.y0) / fine.touch.step));
            ASSERT_NEAR(fine.touch.Point(fi, fj).x, p.x, 1e-9);
            EXPECT_NEAR(coarse.touch.At(i, j), fine.touch.At(fi, fj), 1e-6 * fine.gpr) << step << ": " << i << ", " << j;
        }
    }
}
