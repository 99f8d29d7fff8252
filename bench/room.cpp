// CPU time of one frame of the game screen on the null back end (the main thread's
// CPU clock, so the computer's search on the task pool does not count): a frame
// during a game, the human to move with the clocks running (also drawn), and a frame
// during the slide of a move. A frame is what the game's main loop runs: the message queue, the
// controller, the screen's per-frame update, then the Director (input, scheduler,
// actions). The fake opponent answers at once. Drawing the room is measured on the
// software canvas and on the SDL renderer's canvas (SDL's software renderer, and the
// window's accelerated renderer when there is a display), at the design size and at
// four times its pixels.
#include "tests/support/FlowHarness.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SoftwareCanvas.h"
#include "bench/Canvases.h"

#include "Classes/Game/GUI/Chess.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The human to move in a running game (a new game is started when one has ended).
void toHumansTurn(FlowHarness& h) {
    for (int i = 0; i < 100 && !h.humanToMove(); ++i)
        h.pump();
}

void BM_RoomFrameDuringGame(benchmark::State& state) {
    FlowHarness h;
    h.nextGame = true;
    h.join(0);
    for (auto _ : state) {
        toHumansTurn(h);
        const double start = threadSeconds();
        h.frames(1);
        state.SetIterationTime(threadSeconds() - start);
    }
}

// The same frame drawn as well (the software renderer a headless screenshot uses; a
// window draws on the graphics card).
void BM_RoomFrameDrawnDuringGame(benchmark::State& state) {
    FlowHarness h;
    h.nextGame = true;
    h.join(0);
    for (auto _ : state) {
        toHumansTurn(h);
        const double start = threadSeconds();
        h.frames(1);
        platform::Director::instance().render();
        state.SetIterationTime(threadSeconds() - start);
    }
}

// Frames while the moving piece slides; between them, unmeasured, the moves are played.
void BM_RoomFrameDuringSlide(benchmark::State& state) {
    FlowHarness h;
    h.nextGame = true;
    h.join(0);
    std::weak_ptr<platform::Node> sliding;
    for (auto _ : state) {
        for (auto piece = sliding.lock(); !piece || piece->getNumberOfRunningActions() == 0;
             piece = sliding.lock()) {
            toHumansTurn(h);
            const auto& moves = g_logic->legalMoves();
            const auto pick = moves[moves.size() / 2];
            h.touchCell(pick->from()->getCellId());
            h.pump();
            h.touchCell(pick->to()->getCellId());
            h.frames(2); // the tap reaches the controller, the slide begins
            if (Chess* chess = h.screen->getCurrentChess()) sliding = chess->weakRef();
        }
        const double start = threadSeconds();
        h.frames(1);
        state.SetIterationTime(threadSeconds() - start);
    }
}

// The room in mid-game drawn on `canvas` (scaled to its size), presented when it is SDL's.
void drawRoom(benchmark::State& state, platform::Canvas& canvas, float scale, platform::SdlCanvas* sdl) {
    FlowHarness h;
    h.nextGame = true;
    h.join(0);
    toHumansTurn(h);
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    for (auto _ : state) {
        const double start = threadSeconds();
        bench::drawFrame(canvas, *scene, scale);
        if (sdl) sdl->present();
        state.SetIterationTime(threadSeconds() - start);
    }
}

void BM_RoomDrawnSoftwareCanvas(benchmark::State& state) {
    const int k = int(state.range(0));
    platform::SoftwareCanvas canvas(720 * k, 1280 * k);
    drawRoom(state, canvas, float(k), nullptr);
}

void BM_RoomDrawnSdlSoftwareRenderer(benchmark::State& state) {
    const int k = int(state.range(0));
    bench::onSdlSoftwareRenderer(
        state, k, [&](platform::SdlCanvas& canvas) { drawRoom(state, canvas, float(k), &canvas); });
}

void BM_RoomDrawnSdlWindow(benchmark::State& state) {
    const int k = int(state.range(0));
    bench::onSdlWindow(state, k,
                       [&](platform::SdlCanvas& canvas) { drawRoom(state, canvas, float(k), &canvas); });
}

} // namespace

BENCHMARK(BM_RoomDrawnSoftwareCanvas)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomDrawnSdlSoftwareRenderer)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomDrawnSdlWindow)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameDuringGame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameDrawnDuringGame)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Every iteration after a slide has ended plays a whole move first: a fixed count.
BENCHMARK(BM_RoomFrameDuringSlide)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);
