// Conversions and one whole calculation, each beside the C library routine
// that does the nearest job, measured in the same run:
//   ParseReal vs strtold, FormatReal(Fixed, 8, 2) vs snprintf("%.2Lf").
#include "Calculation.h"
#include "support/FakeDesignTexts.h"
#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};

const char* const kRealTexts[] = {"0,6", "207,582398", "1329,88", "12,5", "1000", "0,125"};
const char* const kCTexts[] = {"0.6", "207.582398", "1329.88", "12.5", "1000", "0.125"};
// The program formats stored doubles.
const long double kValues[] = {0.6, 207.582398, 1329.88, 12.5, 1000, 0.125};

void BM_ParseReal(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseReal(kRealTexts[i], kComma));
        i = (i + 1) % std::size(kRealTexts);
    }
}
BENCHMARK(BM_ParseReal);

void BM_Baseline_strtold(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(kCTexts[i], nullptr));
        i = (i + 1) % std::size(kCTexts);
    }
}
BENCHMARK(BM_Baseline_strtold);

void BM_FormatReal(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatReal(kValues[i], RealLayout::Fixed, 8, 2, kComma));
        i = (i + 1) % std::size(kValues);
    }
}
BENCHMARK(BM_FormatReal);

void BM_Baseline_snprintf(benchmark::State& state)
{
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.2Lf", kValues[i]);
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % std::size(kValues);
    }
}
BENCHMARK(BM_Baseline_snprintf);

void BM_CalcularMalla_ExampleC(benchmark::State& state)
{
    FakeDesignTexts texts = TextsOf(kExampleC);
    DesignState design = StateOf(kExampleC);
    for (auto _ : state) {
        CalcularMalla(design, texts, kComma);
        benchmark::DoNotOptimize(design);
    }
}
BENCHMARK(BM_CalcularMalla_ExampleC);

}  // namespace
