// The numerical analysis's speed, each case beside its floor: the LAPACK
// Cholesky (OpenBLAS, the analysis's own solve) of a matrix of the same
// size, in the same run. IEEE Std 80-2013 Annex H's Grid 1 with 1 m
// elements (goal: under 20 ms), a 100 m square grid of 21 × 21 conductors
// with a 3 m rod at every crossing in two-layer soil (goal: under 1,5 s and
// at most 1,5 × its floor; again with another current and map step: under
// 0,3 s), a 200 m square grid at 1 m elements with its time and memory,
// and Annex H's Grid 3 in two, three and four layers. The thread count and
// the resident memory's peak after each run (flat over repeated runs) are
// printed with them.
#include "AnalysisDesign.h"
#include "DenseCholesky.h"
#include "GroundingAnalysis.h"
#include "ParallelWork.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

core::AnalysisInputs annexHGrid1()
{
    core::AnalysisInputs in;
    in.layout = core::RectangleAnalysisLayout({70, 70, 0.5, 6, 6}, 0.0105, {}, {});
    in.earth = {{140}, {}};
    in.gridCurrent = 744.8;
    return in;
}

core::AnalysisInputs squareGrid(double side, int conductors, bool rods)
{
    core::AnalysisInputs in;
    const core::GridGeometry grid{side, side, 0.5, conductors, conductors};
    const core::RodLayout layout{rods ? core::RodPattern::All : core::RodPattern::None, 1, 3, 0.016};
    in.layout = core::RectangleAnalysisLayout(grid, 0.01, rods ? core::RodPositions(grid, layout)
                                                               : std::vector<core::RodPosition>{},
                                              layout);
    in.earth = {{100, 300}, {2}};
    in.gridCurrent = 5000;
    return in;
}

// Annex H's Grid 3 (70 m square, 6 × 6 conductors, 7,5 m rods at the 20
// crossings of its edge) at 0,25 m elements, its rods through the
// interfaces: in two layers, and in three and four (goal: within 2 × the
// two layers' time).
core::AnalysisInputs grid3(const core::LayeredEarth& earth)
{
    core::AnalysisInputs in;
    const core::GridGeometry grid{70, 70, 0.5, 6, 6};
    const core::RodLayout layout{core::RodPattern::Perimeter, 1, 7.5, 0.016};
    in.layout = core::RectangleAnalysisLayout(grid, 0.0105, core::RodPositions(grid, layout), layout);
    in.earth = earth;
    in.gridCurrent = 744.8;
    return in;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

std::size_t elementsOf(const core::AnalysisInputs& in)
{
    return core::MeshGround(in.layout, core::MergedEarth(in.earth), 1).elements.size();
}

void analyse(benchmark::State& state, const core::AnalysisInputs& in, const char* goal,
             const core::AnalysisSettings& settings = {})
{
    std::size_t elements = 0;
    for (auto _ : state) {
        // Each run from nothing: nothing kept from the last.
        state.PauseTiming();
        core::ForgetPreparedAnalysis();
        state.ResumeTiming();
        const std::optional<core::AnalysisResult> r = core::AnalyzeGrounding(in, settings);
        elements = r->elements;
        double touchMax = r->touchMax;
        benchmark::DoNotOptimize(touchMax);
        state.counters["peak_MB"] = peakResidentMegabytes();
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["threads"] = core::WorkerCount(0);
    state.SetLabel(goal);
}

// The LAPACK Cholesky of a positive definite matrix as large as the system.
void choleskyFloor(benchmark::State& state, std::size_t size)
{
    const auto n = static_cast<Eigen::Index>(size);
    // Symmetric and diagonally dominant, so positive definite, made in N²
    // (a product of random matrices would take longer than the solve).
    const Eigen::MatrixXd random = Eigen::MatrixXd::Random(n, n);
    const Eigen::MatrixXd spd = (random + random.transpose()) / 2 +
                                Eigen::MatrixXd::Identity(n, n) * static_cast<double>(n);
    for (auto _ : state) {
        state.PauseTiming();
        Eigen::MatrixXd a = spd;
        Eigen::VectorXd b = Eigen::VectorXd::Ones(n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(core::TunedCholeskySolve(a.data(), static_cast<int>(n), b.data(), 1));
    }
    state.counters["elements"] = static_cast<double>(size);
    state.SetLabel("the floor: LAPACK's Cholesky of the same size");
}

void BM_AnnexHGrid1(benchmark::State& state) { analyse(state, annexHGrid1(), "goal: under 20 ms"); }
BENCHMARK(BM_AnnexHGrid1)->Unit(benchmark::kMillisecond);

void BM_AnnexHGrid1Floor(benchmark::State& state) { choleskyFloor(state, elementsOf(annexHGrid1())); }
BENCHMARK(BM_AnnexHGrid1Floor)->Unit(benchmark::kMillisecond);

void BM_LargeGridWithRods(benchmark::State& state)
{
    analyse(state, squareGrid(100, 21, true), "goal: under 1,5 s and 1,5 x the floor");
}
BENCHMARK(BM_LargeGridWithRods)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same design again with another current and another map step: what
// the first run prepared serves.
void BM_LargeGridAgain(benchmark::State& state)
{
    core::AnalysisInputs in = squareGrid(100, 21, true);
    core::ForgetPreparedAnalysis();
    core::AnalyzeGrounding(in, {});
    double step = 0.5;
    for (auto _ : state) {
        in.gridCurrent *= 1.1;
        step = step == 0.5 ? 0.75 : 0.5;
        core::AnalysisSettings settings;
        settings.rasterStep = step;
        benchmark::DoNotOptimize(core::AnalyzeGrounding(in, settings)->touchMax);
    }
    state.SetLabel("goal: under 0,3 s");
}
BENCHMARK(BM_LargeGridAgain)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LargeGridWithRodsFloor(benchmark::State& state) { choleskyFloor(state, elementsOf(squareGrid(100, 21, true))); }
BENCHMARK(BM_LargeGridWithRodsFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

core::AnalysisSettings quarterMetre()
{
    core::AnalysisSettings settings;
    settings.elementLength = 0.25;
    return settings;
}

void BM_Grid3TwoLayers(benchmark::State& state)
{
    analyse(state, grid3({{300, 100}, {2}}), "the two layers' time", quarterMetre());
}
BENCHMARK(BM_Grid3TwoLayers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Grid3ThreeLayers(benchmark::State& state)
{
    analyse(state, grid3({{300, 100, 1000}, {2, 6}}), "goal: within 2 x the two layers'", quarterMetre());
}
BENCHMARK(BM_Grid3ThreeLayers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Grid3FourLayers(benchmark::State& state)
{
    analyse(state, grid3({{300, 100, 1000, 50}, {2, 6, 12}}), "goal: within 2 x the two layers'", quarterMetre());
}
BENCHMARK(BM_Grid3FourLayers)->Unit(benchmark::kMillisecond)->Iterations(3);

// Last: its floor holds three matrices of its size, the process's peak after.
void BM_Grid200m(benchmark::State& state) { analyse(state, squareGrid(200, 51, false), "time and memory"); }
BENCHMARK(BM_Grid200m)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Grid200mFloor(benchmark::State& state) { choleskyFloor(state, elementsOf(squareGrid(200, 51, false))); }
BENCHMARK(BM_Grid200mFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
