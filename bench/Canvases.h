#pragma once
// What the drawing benchmarks share: one frame drawn on a canvas, and the two SDL
// renderers the SDL canvas is measured on at k times the 720 x 1280 design size: SDL's
// software renderer (no display needed) and a hidden window's accelerated renderer
// (skipped without a display; the benchmark's label names the renderer).
#include "Platform/Backend/SDL/SdlCanvas.h"
#include "Platform/Scene/Scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// One frame: clear, then the scene scaled by `scale` to the canvas.
inline void drawFrame(platform::Canvas& canvas, platform::Scene& scene, float scale) {
    canvas.setViewTransform({scale, 0.f, 0.f, -scale, 0.f, float(canvas.height())});
    canvas.clear({0, 0, 0, 255});
    scene.visit(canvas, platform::Transform::identity(), {255, 255, 255, 255});
}

using SdlBody = std::function<void(platform::SdlCanvas&)>;

inline void onSdlSoftwareRenderer(benchmark::State& state, int k, const SdlBody& body) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720 * k, 1280 * k, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        platform::SdlCanvas canvas(renderer, 720 * k, 1280 * k);
        body(canvas);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

inline void onSdlWindow(benchmark::State& state, int k, const SdlBody& body) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720 * k,
                                          1280 * k, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(info.name ? info.name : "?");
        {
            platform::SdlCanvas canvas(renderer, 720 * k, 1280 * k);
            body(canvas);
        }
        SDL_DestroyRenderer(renderer);
    } else {
        state.SkipWithError("no accelerated renderer");
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace bench
