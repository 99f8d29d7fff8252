// From launch to the lobby on the null back end: the real start-up (AppEntry with the
// null video and audio back ends), the logo, the loading screen's 96 pictures and 16
// sounds, up to the first frame drawn with the lobby in place; then the CPU time of a
// frame of the idle lobby (update alone, and update plus software drawing of the
// 720 x 1280 frame), and the process's peak memory.
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/BaseHandles.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/AppEntry.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Tasks/TaskPool.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using platform::Director;

// A launched game: the data folder of its own, the resources of the source tree.
class Game {
public:
    Game() {
        Log::setMuted(true);
        platform::LogOutput::setMuted(true);
        static const std::string data = [] {
            auto dir = std::filesystem::temp_directory_path() /
                       ("quorlin_bench_lobby_" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir);
            return dir.string();
        }();
        auto& files = platform::FileUtils::instance();
        files.setResourceRoot(QUORLIN_RESOURCE_DIR);
        files.setWritablePath(data);
        Director::instance().reset();
        app_ = std::make_unique<AppEntry>(AppEntry::Backends{"null", "null"});
        app_->applicationDidFinishLaunching();
    }
    ~Game() {
        platform::TaskPool::instance().waitIdle();
        Director::instance().reset();
        app_.reset();
        platform::Scheduler::instance().clear();
        platform::FileUtils::instance().setSearchPaths({});
    }
    // Frames until the lobby is the main layer and the fade to it has ended; false when
    // it does not come.
    static bool runToLobby() {
        Director& d = Director::instance();
        for (int i = 0; i < 2000000; ++i) {
            if (g_layerMgr && g_layerMgr->getMainLayerId() == LayerMgr::kLobby && !d.isInTransition())
                return true;
            d.runFrames(1);
        }
        return false;
    }

private:
    std::unique_ptr<AppEntry> app_;
};

long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_LaunchToFirstLobbyFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        if (!Game::runToLobby()) {
            state.SkipWithError("the lobby did not open");
            break;
        }
        benchmark::DoNotOptimize(Director::instance().render().pixels());
        state.PauseTiming();
        // The next launch starts from a first start again.
        platform::SettingsStore::instance().remove("quorlin");
        state.ResumeTiming();
    }
    state.counters["peak_memory_MiB"] = double(peakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_LaunchToFirstLobbyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The idle lobby, one second after it opened (its effects loop, nothing else moves).
void idleLobby(benchmark::State& state, bool draw) {
    Game game;
    if (!Game::runToLobby()) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    Director& d = Director::instance();
    d.runFrames(60);
    for (auto _ : state) {
        d.frame(1.f / 60.f);
        if (draw) benchmark::DoNotOptimize(d.render().pixels());
    }
    state.counters["peak_memory_MiB"] = double(peakMemoryKiB()) / 1024.0;
}

void BM_IdleLobbyFrameUpdate(benchmark::State& state) {
    idleLobby(state, false);
}
BENCHMARK(BM_IdleLobbyFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_IdleLobbyFrameUpdateAndRender(benchmark::State& state) {
    idleLobby(state, true);
}
BENCHMARK(BM_IdleLobbyFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
