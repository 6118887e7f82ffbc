// The soil model's speed: the forward models per spacing (two layers by the
// image series, three by the Hankel filter) and fits of eleven readings.
#include "SoilFit.h"
#include "WennerModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const std::vector<double> kSpacings{0.5, 1, 2, 3, 4, 6, 8, 12, 16, 24, 32};

void BM_TwoLayerForwardPerSpacing(benchmark::State& state)
{
    // |K| = 0.9: ρ2/ρ1 = 19.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::WennerTwoLayerImages(100, 1900, 2, kSpacings[i]));
        i = (i + 1) % kSpacings.size();
    }
}
BENCHMARK(BM_TwoLayerForwardPerSpacing);

void BM_TwoLayerFitElevenReadings(benchmark::State& state)
{
    std::vector<core::WennerReading> readings;
    for (double a : kSpacings)
        readings.push_back({a, core::WennerTwoLayerImages(1000, 200, 5, a)});
    for (auto _ : state)
        benchmark::DoNotOptimize(core::FitTwoLayers(readings));
    state.SetLabel("goal: under 20 ms");
}
BENCHMARK(BM_TwoLayerFitElevenReadings)->Unit(benchmark::kMillisecond);

void BM_ThreeLayerForwardPerSpacing(benchmark::State& state)
{
    const core::LayeredSoil soil{{100, 1000, 50}, {2, 5}};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::WennerLayered(soil, kSpacings[i]));
        i = (i + 1) % kSpacings.size();
    }
}
BENCHMARK(BM_ThreeLayerForwardPerSpacing);

void BM_ThreeLayerFitElevenReadings(benchmark::State& state)
{
    const core::LayeredSoil soil{{100, 1000, 50}, {2, 5}};
    std::vector<core::WennerReading> readings;
    for (double a : kSpacings)
        readings.push_back({a, core::WennerLayered(soil, a)});
    for (auto _ : state)
        benchmark::DoNotOptimize(core::FitThreeLayers(readings));
    state.SetLabel("goal: under 300 ms");
}
BENCHMARK(BM_ThreeLayerFitElevenReadings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
