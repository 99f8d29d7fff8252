// Main-thread CPU time of drawing one frame of a busy scene (200 sprites, a tenth of
// them turning, 20 outlined labels), by the software canvas and by the SDL renderer's
// canvas, at the 720 x 1280 design size and at four times its pixels (1440 x 2560).
// The SDL canvas is measured on SDL's software renderer (no display needed) and, when
// a display is there (e.g. under Xvfb), on the window's accelerated renderer.
#include "Platform/Backend/SDL/SdlCanvas.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SoftwareCanvas.h"
#include "bench/BusyScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace platform;

namespace {

std::shared_ptr<Scene> busyScene() {
    LogOutput::setMuted(true);
    return bench::busyScene(false);
}

// One frame: clear, draw the scene scaled to the canvas, and (for SDL) present it.
void drawFrame(Canvas& canvas, Scene& scene, float scale) {
    canvas.setViewTransform({scale, 0.f, 0.f, -scale, 0.f, float(canvas.height())});
    canvas.clear({0, 0, 0, 255});
    scene.visit(canvas, Transform::identity(), {255, 255, 255, 255});
}

void BM_SoftwareCanvas(benchmark::State& state) {
    const int k = int(state.range(0));
    auto scene = busyScene();
    SoftwareCanvas canvas(720 * k, 1280 * k);
    for (auto _ : state) {
        drawFrame(canvas, *scene, float(k));
        benchmark::DoNotOptimize(canvas.pixels());
    }
}
BENCHMARK(BM_SoftwareCanvas)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SdlCanvasSoftwareRenderer(benchmark::State& state) {
    const int k = int(state.range(0));
    auto scene = busyScene();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720 * k, 1280 * k, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    {
        SdlCanvas canvas(renderer, 720 * k, 1280 * k);
        for (auto _ : state) {
            drawFrame(canvas, *scene, float(k));
            canvas.present();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlCanvasSoftwareRenderer)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SdlCanvasWindow(benchmark::State& state) {
    const int k = int(state.range(0));
    auto scene = busyScene();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720 * k,
                                          1280 * k, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no accelerated renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    {
        SdlCanvas canvas(renderer, 720 * k, 1280 * k);
        for (auto _ : state) {
            drawFrame(canvas, *scene, float(k));
            canvas.present();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlCanvasWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
