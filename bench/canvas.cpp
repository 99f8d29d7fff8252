// Main-thread CPU time of drawing one frame of a busy scene (200 sprites, a tenth of
// them turning, 20 outlined labels), by the software canvas and by the SDL renderer's
// canvas, at the 720 x 1280 design size and at four times its pixels (1440 x 2560).
// The SDL canvas is measured on SDL's software renderer (no display needed) and, when
// a display is there (e.g. under Xvfb), on the window's accelerated renderer.
#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SoftwareCanvas.h"
#include "bench/BusyScene.h"
#include "bench/Canvases.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace platform;

namespace {

std::shared_ptr<Scene> busyScene() {
    LogOutput::setMuted(true);
    return bench::busyScene(false);
}

void BM_SoftwareCanvas(benchmark::State& state) {
    const int k = int(state.range(0));
    auto scene = busyScene();
    SoftwareCanvas canvas(720 * k, 1280 * k);
    for (auto _ : state) {
        bench::drawFrame(canvas, *scene, float(k));
        benchmark::DoNotOptimize(canvas.pixels());
    }
}
BENCHMARK(BM_SoftwareCanvas)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SdlCanvasSoftwareRenderer(benchmark::State& state) {
    const int k = int(state.range(0));
    auto scene = busyScene();
    bench::onSdlSoftwareRenderer(state, k, [&](SdlCanvas& canvas) {
        for (auto _ : state) {
            bench::drawFrame(canvas, *scene, float(k));
            canvas.present();
        }
    });
}
BENCHMARK(BM_SdlCanvasSoftwareRenderer)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SdlCanvasWindow(benchmark::State& state) {
    const int k = int(state.range(0));
    auto scene = busyScene();
    bench::onSdlWindow(state, k, [&](SdlCanvas& canvas) {
        for (auto _ : state) {
            bench::drawFrame(canvas, *scene, float(k));
            canvas.present();
        }
    });
}
BENCHMARK(BM_SdlCanvasWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
