// CPU cost of one frame for a scene of 200 sprites and 20 labels: update alone
// (scheduler, actions of every node, fade), and update plus software rendering of the
// 720 x 1280 frame on the null back end.
#include "BaseCode/Utils/Log.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "bench/BusyScene.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// The busy scene, moving, on the null back end.
void buildScene() {
    Log::setMuted(true);
    Director& d = Director::instance();
    d.reset();
    d.runWithScene(bench::busyScene(true));
}

void BM_FrameUpdate(benchmark::State& state) {
    buildScene();
    Director& d = Director::instance();
    for (auto _ : state)
        d.frame(1.f / 60.f);
    d.reset();
    Scheduler::instance().clear();
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateAndRender(benchmark::State& state) {
    buildScene();
    Director& d = Director::instance();
    for (auto _ : state) {
        d.frame(1.f / 60.f);
        benchmark::DoNotOptimize(d.render().pixels());
    }
    d.reset();
    Scheduler::instance().clear();
}
BENCHMARK(BM_FrameUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
