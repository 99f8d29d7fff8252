// quorlin-tool armature-effects [--out DIR] [--effect KEY]: draws the game's nine bone-animation effects
// (the committed files under Resources/Quorlin/armature, made by tools/art/effects.py)
// through the armature runtime, so they can be looked at: for every animation a few
// frames (the first, every 12th, frame 45 and the last), each a PNG of the 720 x 1280
// screen with the effect in its middle, written as DIR/KEY/ANIMATION_FRAME.png
// (DIR is "armature-frames" by default). --effect draws only the effect of that key.
#include "tools/quorlin-tool/ToolCommand.h"

#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

using namespace platform;

namespace {

struct EffectFiles {
    const char* key;
    const char* base; // under Quorlin/armature/, without "_ske.json" / "_tex.json"
};

// The effect list the game preloads, in its order.
const EffectFiles kEffects[] = {
    {"efxLogoStudio", "LogoStudio/Logo33"},
    {"efxLogo", "Logo/logo"},
    {"efxBtnLobby", "lobbyBtn/BT_Cotuong"},
    {"efxStart", "Batdau/Batdau"},
    {"efxCheck", "Chieutuong/Chieutuong1"},
    {"efxTurn", "ChuyenTurn/chuyen_turn"},
    {"efxDraw", "Hoa/Hoa"},
    {"efxWin", "Thang/Thang"},
    {"efxLose", "Thua/Lose"},
};

// The frames shown of an animation of `frameCount` frames.
std::set<int> sampleFrames(int frameCount) {
    std::set<int> frames;
    for (int f = 0; f < frameCount; f += 12)
        frames.insert(f);
    if (frameCount >= 45) frames.insert(45);
    frames.insert(frameCount);
    return frames;
}

struct EffectOptions {
    std::string outDir = "armature-frames";
    std::string only;
};

int runArmatureEffects(const EffectOptions& o) {
    const std::filesystem::path outDir = o.outDir;
    const std::string& only = o.only;
    FileUtils::instance().addSearchPath(QUORLIN_DEFAULT_RESOURCE_DIR);
    Director& director = Director::instance();
    ArmatureFactory& factory = ArmatureFactory::instance();
    const Size screen = director.getVisibleSize();
    if (!only.empty() && std::none_of(std::begin(kEffects), std::end(kEffects),
                                      [&](const EffectFiles& e) { return only == e.key; }))
        return tool::usageError("armature-effects: no effect " + only);
    for (const EffectFiles& e : kEffects) {
        if (!only.empty() && only != e.key) continue;
        const std::string base = std::string("Quorlin/armature/") + e.base;
        auto skeleton = factory.loadSkeletonData(base + "_ske.json");
        if (!skeleton || !factory.loadTextureAtlas(base + "_tex.json")) {
            std::cerr << "quorlin-tool: armature-effects: cannot load " << base << "\n";
            return 1;
        }
        const ArmatureData& armature = skeleton->armatures.front();
        const std::filesystem::path dir = outDir / e.key;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        for (const AnimationData& animation : armature.animations) {
            for (int frame : sampleFrames(animation.frameCount)) {
                auto scene = Scene::create();
                scene->addChild(LayerColor::create({58, 32, 18, 255}));
                auto display = factory.buildArmatureDisplay(armature.name);
                if (!display) return 1;
                display->setPosition({screen.width * 0.5f, screen.height * 0.5f});
                scene->addChild(display);
                director.runWithScene(scene);
                display->getAnimation().gotoAndStopByFrame(animation.name, frame);
                display->advanceTime(0.f);
                const std::filesystem::path file =
                    dir / (animation.name + "_" + std::to_string(frame) + ".png");
                if (!director.saveScreenshot(file.string())) {
                    std::cerr << "quorlin-tool: armature-effects: cannot write " << file.string() << "\n";
                    return 1;
                }
            }
            std::printf("%s %s: %d frames at %g a second\n", e.key, animation.name.c_str(),
                        animation.frameCount, double(animation.frameRate));
        }
    }
    return 0;
}

tool::Run setupArmatureEffects(CLI::App& command) {
    auto o = std::make_shared<EffectOptions>();
    command.add_option("--out", o->outDir, "the folder of the frames")->capture_default_str();
    command.add_option("--effect", o->only, "only this effect (its key, e.g. efxWin)");
    return [o] { return runArmatureEffects(*o); };
}

} // namespace

QUORLIN_TOOL_COMMAND("armature-effects", "draw frames of the game's effects as PNG files",
                     setupArmatureEffects)
