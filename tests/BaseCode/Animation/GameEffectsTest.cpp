// The game's own nine effect files load and name the armatures the screens build.
#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/GameResourcePaths.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The search paths for the game's resources are held in an optional so that they are set up after
// the director and given up before it in TearDown. The shared armature factory is cleared on both
// sides, so nothing loaded elsewhere can hide a missing file.
class GameEffectsTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        resources.emplace(QUORLIN_RESOURCE_DIR);
        platform::ArmatureFactory::instance().clear();
    }
    void TearDown() override {
        platform::ArmatureFactory::instance().clear();
        resources.reset();
        DirectorFixture::TearDown();
    }
    std::optional<testsupport::GameResourcePaths> resources;
};

TEST_F(GameEffectsTest, EveryEffectOfTheListLoadsAndBuildsADisplay) {
    auto mgr = AnimationMgr::create();
    mgr->preLoadAnimations(AnimationMgr::resource);
    // Compares the name registered for each key with the first armature read from the skeleton
    // file itself, then builds a node, which has a display only if that armature was found.
    for (const auto& r : AnimationMgr::resource) {
        const std::string armature = mgr->getArmatureName(r.key);
        EXPECT_FALSE(armature.empty()) << r.key;
        // The first armature of the effect's skeleton file.
        const auto skeleton = platform::ArmatureFactory::instance().loadSkeletonData(r.skeletonFile);
        ASSERT_TRUE(skeleton && !skeleton->armatures.empty()) << r.key;
        EXPECT_EQ(armature, skeleton->armatures.front().name) << r.key;
        auto effect = mgr->buildArmatureNode(r.key);
        EXPECT_NE(effect->getDisplay(), nullptr) << r.key;
    }
}

TEST_F(GameEffectsTest, TheStudioLogoPlaysOnceAndLeavesAfterItsCallback) {
    auto mgr = AnimationMgr::create();
    mgr->preLoadAnimations(AnimationMgr::resource);
    auto logo = mgr->buildArmatureNode("efxLogoStudio");
    int ends = 0;
    logo->setCallBack([&] { ++ends; });
    scene().addChild(logo);
    // The text "1" is the name of the animation and the number is the play count.
    logo->play("1", 1);
    ASSERT_TRUE(logo->isPlaying());
    // 1800 frames, or 30 seconds, is an upper limit for the play and not its exact length.
    frames(60 * 30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(logo->getParent(), nullptr);
}

} // namespace
