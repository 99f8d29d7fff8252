// CPU cost of the widget and armature runtime: loading a screen-sized layout, one frame
// of the game's looping effects (advance and pose), one frame of a particle emitter,
// and drawing a frame of effects with the software renderer.
#include "BaseCode/Utils/Log.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/LayoutLoader.h"
#include "Platform/UI/LayoutPass.h"
#include "Platform/UI/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace platform;

namespace {

// A layout like a dialog's: 60 controls of every kind in three nested panels.
std::string dialogLayout() {
    // Builds the JSON by joining strings: each of the 20 rounds adds one button, one text and one
    // panel. All three entries end with a comma, so they can be appended without knowing which is
    // last.
    std::string children;
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        children += R"({"kind": "button", "name": "btn)" + n + R"(", "tag": )" + n +
                    R"(, "sizePercent": [0.2, 0.05], "positionPercent": [0.5, 0.5], "title": {"text": "OK )" +
                    n + R"("}},)";
        children +=
            R"({"kind": "text", "name": "txt)" + n + R"(", "text": "Cấp độ )" + n + R"(", "fontSize": 22},)";
        children += R"({"kind": "panel", "name": "p)" + n +
                    R"(", "sizePercent": [0.5, 0.1], "customProperty": "scale"},)";
    }
    // Drops the comma after the last panel, since JSON allows none before the closing bracket.
    children.pop_back();
    return R"({"root": {"kind": "panel", "name": "root", "size": [720, 1280], "children": [)" + children +
           "]}}";
}

// The JSON text is made once outside the loop, so only parsing, building and laying out are timed.
// The root is local to an iteration, so letting go of the tree is part of the measured time too.
void BM_LoadLayout(benchmark::State& state) {
    Log::setMuted(true);
    const std::string json = dialogLayout();
    for (auto _ : state) {
        std::string error;
        auto root = LayoutLoader::loadFromString(json, error);
        // The file says 720 by 1280; the taller size set before the pass gives it a new parent
        // size for the percentages.
        root->setContentSize({720, 1600});
        LayoutPass::run(root.get());
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMicrosecond);

// The lobby's three looping button effects and the logo, as many times as the argument.
struct Effects {
    // The order matters: the director is reset first, the search path is added before the relative
    // armature paths are loaded, and both files are loaded before a display is built from them.
    Effects(int copies) {
        Log::setMuted(true);
        Director::instance().reset();
        FileUtils::instance().addSearchPath(QUORLIN_RESOURCE_DIR);
        auto& f = ArmatureFactory::instance();
        f.loadSkeletonData("Quorlin/armature/lobbyBtn/BT_Cotuong_ske.json");
        f.loadTextureAtlas("Quorlin/armature/lobbyBtn/BT_Cotuong_tex.json");
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        const char* names[] = {"cotuong", "cothe", "coup"};
        for (int i = 0; i < copies; ++i) {
            auto d = f.buildArmatureDisplay("BT_Cotuong");
            // Places copies on a grid of three columns and four rows. Copy 7 is in column 1, row
            // 2, at (360, 800); copy 12 is back at the first cell, so 40 copies overlap.
            d->setPosition(120.f + 240.f * (i % 3), 200.f + 300.f * (i / 3 % 4));
            // The start frames 0, 20 and 40 keep the three animations out of step, so they don't
            // all pose the same frame.
            d->getAnimation().gotoAndPlayByFrame(names[i % 3], 20 * (i % 3), -1);
            scene->addChild(d);
            displays.push_back(d.get());
        }
    }
    ~Effects() { Director::instance().reset(); }
    std::shared_ptr<Scene> scene;
    // Plain pointers into the scene's children; they are valid while the scene member keeps those
    // children.
    std::vector<ArmatureDisplay*> displays;
};

// Calls advanceTime on the displays directly, leaving the director's frame and the renderer out of
// the measurement.
void BM_EffectsAdvance(benchmark::State& state) {
    Effects effects(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (ArmatureDisplay* d : effects.displays)
            d->advanceTime(1.0f / 60.0f);
}
BENCHMARK(BM_EffectsAdvance)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

// Argument 0 measures an empty scene, which gives the base cost to subtract from the runs with 1
// and 4 effects.
void BM_EffectsFrameAndRender(benchmark::State& state) {
    Effects effects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Director::instance().frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(Director::instance().render().pixels());
    }
}
BENCHMARK(BM_EffectsFrameAndRender)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_ParticlesUpdate(benchmark::State& state) {
    ParticleConfig config;
    config.maxParticles = static_cast<int>(state.range(0));
    config.emissionRate = 1000;
    config.life = 1;
    config.angleVariance = 180;
    config.speedVariance = 20;
    config.gravity = {0, -30};
    auto particles = ParticleSystem::create(config);
    // Warms the emitter up for 120 steps, or 2 seconds, twice the configured life. At 1000
    // particles a second the limit of 200 is reached after about 0.2 seconds, so the timed updates
    // work on a filled emitter, not on one still growing.
    for (int i = 0; i < 120; ++i)
        particles->update(1.0f / 60.0f);
    for (auto _ : state)
        particles->update(1.0f / 60.0f);
}
BENCHMARK(BM_ParticlesUpdate)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
