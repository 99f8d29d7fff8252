// The game's bone-animation effects, as shipped under Resources/Quorlin/armature, read
// and played by the runtime: every effect loads, shows all its pictures, holds the
// animations the screens play, and ends (or loops) as the screens expect.
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// One row of the table that drives the tests below. The paths are relative to Quorlin/armature/,
// which the tests put in front. `key` labels failures, and the last test also picks its rows by
// it, so a renamed key must be changed there too.
struct EffectCase {
    const char* key;
    const char* skeleton;
    const char* atlas;
    std::vector<const char*> oneShot; // played once by the screens: must complete
    std::vector<const char*> looped;  // played with the stored count: must loop for ever
};

// Built on the first call and then shared by the tests. An animation name has meaning only
// together with its row: "batdau" is looped in efxBtnLobby but played once in efxStart.
const std::vector<EffectCase>& effectCases() {
    static const std::vector<EffectCase> cases = {
        {"efxLogoStudio", "LogoStudio/Logo33_ske.json", "LogoStudio/Logo33_tex.json", {"1"}, {}},
        {"efxLogo", "Logo/logo_ske.json", "Logo/logo_tex.json", {}, {"logo"}},
        {"efxBtnLobby",
         "lobbyBtn/BT_Cotuong_ske.json",
         "lobbyBtn/BT_Cotuong_tex.json",
         {},
         {"cotuong", "cotuon_e", "cothe", "cothe_e", "coup", "coup_e", "batdau", "batdau_e"}},
        {"efxStart", "Batdau/Batdau_ske.json", "Batdau/Batdau_tex.json", {"batdau", "batdau_e"}, {}},
        {"efxCheck",
         "Chieutuong/Chieutuong1_ske.json",
         "Chieutuong/Chieutuong1_tex.json",
         {"chieutuong", "chieutuong_e"},
         {}},
        {"efxTurn",
         "ChuyenTurn/chuyen_turn_ske.json",
         "ChuyenTurn/chuyen_turn_tex.json",
         {"chuyen_turn", "chuyen_turn_e"},
         {}},
        {"efxDraw", "Hoa/Hoa_ske.json", "Hoa/Hoa_tex.json", {"hoa", "hoa_e"}, {}},
        {"efxWin", "Thang/Thang_ske.json", "Thang/Thang_tex.json", {"Thang", "Thang_e"}, {}},
        {"efxLose", "Thua/Lose_ske.json", "Thua/Lose_tex.json", {"thua", "thua_e"}, {}},
    };
    return cases;
}

class EffectResourcesTest : public ::testing::Test {
protected:
    // The Director is shared by the whole process, so it is reset before and after each test.
    // Names given to the factory are looked up below QUORLIN_RESOURCE_DIR, which the build has to
    // define.
    void SetUp() override {
        Director::instance().reset();
        FileUtils::instance().addSearchPath(QUORLIN_RESOURCE_DIR);
    }
    void TearDown() override { Director::instance().reset(); }
};

TEST_F(EffectResourcesTest, EveryEffectLoadsWithAllItsPictures) {
    ArmatureFactory factory;
    for (const EffectCase& c : effectCases()) {
        SCOPED_TRACE(c.key);
        auto skeleton = factory.loadSkeletonData(std::string("Quorlin/armature/") + c.skeleton);
        // ASSERT, not EXPECT, because the pointer is dereferenced just below. It leaves the whole
        // test, so rows after a failing one are not checked.
        ASSERT_TRUE(skeleton);
        ASSERT_TRUE(factory.loadTextureAtlas(std::string("Quorlin/armature/") + c.atlas));
        const ArmatureData& armature = skeleton->armatures.front();
        // The display is asked for by name alone, so the skeleton and the atlas have to be loaded
        // into this factory first.
        auto display = factory.buildArmatureDisplay(armature.name);
        ASSERT_TRUE(display);
        EXPECT_FALSE(armature.animations.empty());
        for (const BoneData& bone : armature.bones) {
            // A bone that names no image is skipped. For the others exactly one child is required,
            // so a missing picture and a doubled one both fail.
            if (!bone.image.empty()) {
                EXPECT_EQ(display->getBone(bone.name)->getChildrenCount(), 1u)
                    << bone.name << " has no picture";
            }
        }
    }
}

TEST_F(EffectResourcesTest, TheScreensAnimationsEndOrLoopAsTheyExpect) {
    ArmatureFactory factory;
    for (const EffectCase& c : effectCases()) {
        SCOPED_TRACE(c.key);
        auto skeleton = factory.loadSkeletonData(std::string("Quorlin/armature/") + c.skeleton);
        ASSERT_TRUE(skeleton);
        ArmatureAnimation animation(skeleton, skeleton->armatures.front());
        for (const char* name : c.oneShot) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(animation.play(name, 1));
            // At most 600 steps of 1/60 s, that is 10 s. The bound keeps an animation that never
            // completes from hanging the test.
            for (int i = 0; i < 600 && !animation.isComplete(); ++i)
                animation.advanceTime(1.0f / 60.0f);
            EXPECT_TRUE(animation.isComplete()) << "still running after 10 s";
        }
        for (const char* name : c.looped) {
            SCOPED_TRACE(name);
            // The lobby starts its three buttons at frames 0, 20 and 40.
            ASSERT_TRUE(animation.gotoAndPlayByFrame(name, 40, -1));
            for (int i = 0; i < 600; ++i)
                animation.advanceTime(1.0f / 60.0f);
            EXPECT_TRUE(animation.isPlaying());
            // More than one pass must end within the 10 s, so a single pass that then stops, or a
            // very slow loop, fails here.
            EXPECT_GT(animation.playedTimes(), 1);
        }
    }
}

// The end-of-game dialog shows frame 45 of the result animation without playing it; the
// animations run past it, so that frame is the held result, not the clamped end.
TEST_F(EffectResourcesTest, ResultAnimationsRunPastTheEndGameStill) {
    ArmatureFactory factory;
    for (const EffectCase& c : effectCases()) {
        // Copied into a std::string so that the comparisons below look at the text and not at the
        // addresses of two literals.
        const std::string key = c.key;
        if (key != "efxWin" && key != "efxLose" && key != "efxDraw") continue;
        auto skeleton = factory.loadSkeletonData(std::string("Quorlin/armature/") + c.skeleton);
        ASSERT_TRUE(skeleton) << key;
        for (const char* name : c.oneShot) {
            const AnimationData* animation = skeleton->armatures.front().findAnimation(name);
            ASSERT_NE(animation, nullptr) << name;
            // Strictly greater: a count of 46 passes, 45 does not.
            EXPECT_GT(animation->frameCount, 45) << name;
        }
    }
}

} // namespace
