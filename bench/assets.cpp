// Start-up cost of the presentation assets: preloading the nine effects of the game
// (skeletons, atlases and their pictures, as start-up does), and preloading the 16
// sound effects and the music on the task pool until the music starts, both into the
// silent back end and decoded by SDL2_mixer (dummy driver).
#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Backend/SDL/SdlAudioBackend.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Tasks/TaskPool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace platform;

namespace {

void useGameResources(FileUtils& files) {
    LogOutput::setMuted(true);
    files.setResourceRoot(QUORLIN_RESOURCE_DIR);
    files.setSearchPaths({"Quorlin", "Quorlin/res", "/"});
}

void BM_PreloadEffects(benchmark::State& state) {
    useGameResources(FileUtils::instance());
    for (auto _ : state) {
        ArmatureFactory::instance().clear();
        Director::instance().getTextureCache().removeAll();
        auto mgr = AnimationMgr::create();
        mgr->preLoadAnimations(AnimationMgr::resource);
        benchmark::DoNotOptimize(mgr.get());
    }
    ArmatureFactory::instance().clear();
}
BENCHMARK(BM_PreloadEffects)->Unit(benchmark::kMillisecond);

// Arg 0: the silent back end; 1: SDL2_mixer decoding every file.
void BM_PreloadSounds(benchmark::State& state) {
    FileUtils files;
    useGameResources(files);
    if (state.range(0) == 1) setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        std::unique_ptr<AudioBackend> backend;
        if (state.range(0) == 1) {
            backend = SdlAudioBackend::create();
            if (!backend) {
                state.SkipWithError("no SDL sound driver");
                return;
            }
        } else {
            backend = std::make_unique<NullAudioBackend>();
        }
        AudioEngine audio(std::move(backend), files);
        Scheduler scheduler;
        TaskPool pool(2, scheduler);
        SoundMgr mgr(audio, pool, files);
        GameSound game({[&] { return &mgr; }, [] { return true; }, [] { return true; }});
        game.loadGameSound();
        while (!audio.isBackgroundMusicPlaying()) {
            pool.waitIdle();
            scheduler.tick(1.f / 60);
        }
    }
}
BENCHMARK(BM_PreloadSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
