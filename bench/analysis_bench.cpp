// The numerical analysis's speed, against the floor of its dense solve:
// IEEE Std 80-2013 Annex H's Grid 1 with 1 m elements (goal: under 1 s),
// and a 100 m square grid of 21 × 21 conductors with a 3 m rod at every
// crossing in two-layer soil (goal: under 30 s), each beside Eigen's own LU
// of a matrix of its size. The resident memory's peak after each run shows
// whether repeated runs keep memory flat.
#include "AnalysisDesign.h"
#include "GroundingAnalysis.h"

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

core::AnalysisInputs largeGridWithRods()
{
    core::AnalysisInputs in;
    const core::GridGeometry grid{100, 100, 0.5, 21, 21};
    const core::RodLayout rods{core::RodPattern::All, 1, 3, 0.016};
    in.layout = core::RectangleAnalysisLayout(grid, 0.01, core::RodPositions(grid, rods), rods);
    in.earth = {{100, 300}, {2}};
    in.gridCurrent = 5000;
    return in;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void analyse(benchmark::State& state, const core::AnalysisInputs& in, const char* goal)
{
    std::size_t elements = 0;
    for (auto _ : state) {
        const std::optional<core::AnalysisResult> r = core::AnalyzeGrounding(in, {});
        elements = r->elements;
        double touchMax = r->touchMax;
        benchmark::DoNotOptimize(touchMax);
        state.counters["peak_MB"] = peakResidentMegabytes();
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.SetLabel(goal);
}

// Eigen's LU of a dense matrix as large as the analysis's system.
void luFloor(benchmark::State& state, Eigen::Index n)
{
    const Eigen::MatrixXd m = Eigen::MatrixXd::Random(n, n) + Eigen::MatrixXd::Identity(n, n) * static_cast<double>(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.partialPivLu().determinant());
    state.SetLabel("the floor: Eigen's LU alone");
}

void BM_AnnexHGrid1(benchmark::State& state) { analyse(state, annexHGrid1(), "goal: under 1 s"); }
BENCHMARK(BM_AnnexHGrid1)->Unit(benchmark::kMillisecond);

void BM_AnnexHGrid1LuFloor(benchmark::State& state) { luFloor(state, 864); }
BENCHMARK(BM_AnnexHGrid1LuFloor)->Unit(benchmark::kMillisecond);

void BM_LargeGridWithRods(benchmark::State& state) { analyse(state, largeGridWithRods(), "goal: under 30 s"); }
BENCHMARK(BM_LargeGridWithRods)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LargeGridWithRodsLuFloor(benchmark::State& state)
{
    const core::AnalysisInputs in = largeGridWithRods();
    const core::LayeredEarth earth = core::MergedEarth(in.earth);
    luFloor(state, static_cast<Eigen::Index>(core::MeshGround(in.layout, earth, 1).elements.size()));
}
BENCHMARK(BM_LargeGridWithRodsLuFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
