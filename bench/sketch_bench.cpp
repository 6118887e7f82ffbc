// One drawing of the grid sketch for the 50 x 30 m grid beside drawings for
// a larger dimension of 1 000 m, 1 000 000 m and 10^12 m, in one run.
#include "GridSketch.h"
#include "SketchCanvas.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void drawSketch(benchmark::State& state, core::GridGeometry inputs)
{
    SketchCanvas canvas({425, 433});
    std::int32_t marcas = 0;
    for (auto _ : state) {
        DrawGridSketch(canvas, inputs, marcas);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

BENCHMARK_CAPTURE(drawSketch, baseline_50x30, core::GridGeometry{50, 30, 0, 6, 4});
BENCHMARK_CAPTURE(drawSketch, larger_1e3, core::GridGeometry{1000, 30, 0, 6, 4});
BENCHMARK_CAPTURE(drawSketch, larger_1e6, core::GridGeometry{1e6, 30, 0, 6, 4});
BENCHMARK_CAPTURE(drawSketch, larger_1e12, core::GridGeometry{1e12, 30, 0, 6, 4});

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
