// Main-thread CPU time of drawing one frame of a busy scene (200 sprites, a tenth of
// them turning, 20 outlined labels), by the software canvas and by the SDL renderer's
// canvas, at the 720 x 1280 design size and at four times its pixels (1440 x 2560).
// The SDL canvas is measured on SDL's software renderer (no display needed) and, when
// a display is there (e.g. under Xvfb), on the window's accelerated renderer.
#include "Platform/Backend/SDL/SdlCanvas.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SoftwareCanvas.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

using namespace platform;

namespace {

std::shared_ptr<Texture> pieceTexture() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = std::clamp(32.f - std::hypot(x + 0.5f - 32.f, y + 0.5f - 32.f), 0.f, 1.f);
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = uint8_t(200 * a);
            p[1] = uint8_t(60 * a);
            p[2] = uint8_t(40 * a);
            p[3] = uint8_t(255 * a);
        }
    return std::make_shared<Texture>(n, n, std::move(px));
}

std::shared_ptr<Scene> busyScene() {
    LogOutput::setMuted(true);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 80, 50, 255}, 720, 1280));
    auto tex = pieceTexture();
    for (int i = 0; i < 200; ++i) {
        auto s = Sprite::createWithTexture(tex);
        s->setPosition(40.f + float(i % 10) * 70.f, 60.f + float(i / 10) * 60.f);
        if (i % 10 == 0) s->setRotation(float(i));
        scene->addChild(s, i % 3);
    }
    for (int i = 0; i < 20; ++i) {
        auto l = Label::create("Label " + std::to_string(i) + ": Cờ tướng", 28);
        l->enableOutline({0, 0, 0, 255}, 2);
        l->setPosition(360.f, 40.f + float(i) * 62.f);
        scene->addChild(l, 5);
    }
    return scene;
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
