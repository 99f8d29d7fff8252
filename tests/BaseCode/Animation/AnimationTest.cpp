// The effect registry and the effect node on the fixture skeleton (tests/fixtures/armature:
// "pulse" 12 frames at 8 a second stored twice, "spin" for ever, "still" a single pose).
#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/TouchListener.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test a manager with one registered effect, "efxTest". The armature factory and the
// file search paths are shared singletons, so the fixture clears the first and restores the
// second; otherwise skeletons or paths from one test could change the lookups of the next.
class AnimationTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        auto& files = platform::FileUtils::instance();
        // Saved before the fixture folder is added, so that TearDown puts back the list as it was.
        paths = files.searchPaths();
        files.addSearchPath(QUORLIN_SOURCE_DIR "/tests/fixtures");
        platform::ArmatureFactory::instance().clear();
        mgr = AnimationMgr::create();
        mgr->addAnimation("efxTest", "armature/efxTest.json", "armature/efxTest_tex.json");
    }
    void TearDown() override {
        platform::ArmatureFactory::instance().clear();
        platform::FileUtils::instance().setSearchPaths(paths);
        DirectorFixture::TearDown();
    }

    // An effect in the running scene, counting its end callback and noting whether it
    // still had its parent when the callback ran.
    std::shared_ptr<BaseAnimation> effectInScene() {
        auto effect = mgr->buildArmatureNode("efxTest");
        // The callback holds a plain pointer to its own effect. A shared pointer would make the
        // effect own itself through the callback, and it would not be destroyed.
        effect->setCallBack([this, raw = effect.get()] {
            ++ends;
            attachedAtEnd = raw->getParent() != nullptr;
        });
        scene().addChild(effect);
        return effect;
    }

    std::vector<std::string> paths;
    std::unique_ptr<AnimationMgr> mgr;
    // Counts end callbacks of the effects made by effectInScene; tests that run several cases set
    // it back to 0 for each.
    int ends = 0;
    bool attachedAtEnd = false;
};

TEST_F(AnimationTest, TheEffectListHasTheNineKeysInOrderUnderTheArmatureFolder) {
    const std::vector<std::string> keys = {"efxLogoStudio", "efxLogo", "efxBtnLobby", "efxStart", "efxCheck",
                                           "efxTurn",       "efxDraw", "efxWin",      "efxLose"};
    // Stops the test on a different size, because the loop and the fixed indices below would
    // otherwise read past the end.
    ASSERT_EQ(AnimationMgr::resource.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(AnimationMgr::resource[i].key, keys[i]);
    EXPECT_EQ(AnimationMgr::resource[0].skeletonFile, "Quorlin/armature/LogoStudio/Logo33_ske.json");
    EXPECT_EQ(AnimationMgr::resource[0].textureFile, "Quorlin/armature/LogoStudio/Logo33_tex.json");
    EXPECT_EQ(AnimationMgr::resource[5].skeletonFile, "Quorlin/armature/ChuyenTurn/chuyen_turn_ske.json");
    EXPECT_EQ(AnimationMgr::resource[8].textureFile, "Quorlin/armature/Thua/Lose_tex.json");
}

TEST_F(AnimationTest, AKeyNamesTheFirstArmatureOfItsSkeletonAndUnknownKeysNothing) {
    EXPECT_EQ(mgr->getArmatureName("efxTest"), "efxTest");
    // A shortened key, a key with a trailing space and an empty key all give an empty name, so the
    // match has to be exact.
    EXPECT_EQ(mgr->getArmatureName("efxTes"), "");
    EXPECT_EQ(mgr->getArmatureName("efxTest "), "");
    EXPECT_EQ(mgr->getArmatureName(""), "");

    // A skeleton that does not load registers nothing, so a later good load may.
    mgr->addAnimation("efxBroken", "armature/none.json", "armature/none_tex.json");
    EXPECT_EQ(mgr->getArmatureName("efxBroken"), "");
}

TEST_F(AnimationTest, AKeyListedTwiceIsLoadedOnlyForItsFirstOccurrence) {
    testsupport::TempDir dir;
    dir.write("second.json",
              R"({"armatures": [{"name": "efxSecond", "animations": [{"name": "a", "frameCount": 2}]}]})");
    platform::FileUtils::instance().addSearchPath(dir.path());
    auto& factory = platform::ArmatureFactory::instance();
    // A manager of its own, so that both entries for "efxKey" come from the single list passed to
    // preLoadAnimations.
    auto fresh = AnimationMgr::create();
    fresh->preLoadAnimations({{"efxKey", "armature/efxTest.json", "armature/efxTest_tex.json"},
                              {"efxKey", "second.json", "armature/efxTest_tex.json"}});
    EXPECT_EQ(fresh->getArmatureName("efxKey"), "efxTest");
    EXPECT_EQ(factory.findSkeleton("efxSecond"), nullptr) << "the second file is never read";
    // Loading the same file under another key works, which shows that "efxSecond" was absent above
    // because the entry was skipped and not because the file is bad.
    fresh->addAnimation("efxOther", "second.json", "armature/efxTest_tex.json");
    EXPECT_EQ(fresh->getArmatureName("efxOther"), "efxSecond");
    EXPECT_NE(factory.findSkeleton("efxSecond"), nullptr);
}

TEST_F(AnimationTest, AnEffectPlayedACountedNumberOfTimesCallsItsCallbackOnceThenLeaves) {
    struct Case {
        const char* animation;
        int playCount;
        int framesBeforeEnd; // the last frame at which it is still playing; -1: never ends
    };
    // 12 frames at 8 a second = 1.5 s a play = 90 frames at 60 a second.
    const Case cases[] = {{"pulse", 1, 85}, {"pulse", 2, 175}, {"pulse", -1, 175}, {"spin", 0, -1}};
    for (const Case& c : cases) {
        ends = 0;
        attachedAtEnd = false;
        auto effect = effectInScene();
        effect->play(c.animation, c.playCount);
        const std::string what = std::string(c.animation) + " x" + std::to_string(c.playCount);
        if (c.framesBeforeEnd < 0) {
            // Ten seconds of frames without an end stand in for "for ever".
            frames(600);
            EXPECT_EQ(ends, 0) << what;
            EXPECT_TRUE(effect->isPlaying()) << what;
            EXPECT_EQ(effect->getParent(), &scene()) << what << " stays until its parent removes it";
            // The endless effect has to be taken out by hand, or it would stay in the scene for
            // the rest of the test.
            effect->removeFromParent();
            continue;
        }
        frames(static_cast<uint64_t>(c.framesBeforeEnd));
        EXPECT_EQ(ends, 0) << what;
        EXPECT_TRUE(effect->isPlaying()) << what;
        EXPECT_EQ(effect->getParent(), &scene()) << what;
        // Goes from 85 to 100 or from 175 to 190, past the end in each case with room for rounding
        // of the time step.
        frames(15);
        EXPECT_EQ(ends, 1) << what;
        EXPECT_TRUE(attachedAtEnd) << what << ": the callback runs before the removal";
        // The local shared pointer keeps the effect alive after it has left the scene, so its
        // state can still be read.
        EXPECT_EQ(effect->getParent(), nullptr) << what;
        EXPECT_TRUE(effect->isComplete()) << what;
        // Longer than another whole play of 90 frames, so a second callback would show up here.
        frames(120);
        EXPECT_EQ(ends, 1) << what;
    }
}

TEST_F(AnimationTest, SeekingAndStoppingNeverComplete) {
    auto effect = effectInScene();
    // Frame 11 is the last of the 12, counted from 0. Even standing there for 300 frames does not
    // count as reaching the end.
    effect->gotoAndStopByFrame("pulse", 11);
    frames(300);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(effect->getDisplay()->getAnimation().currentFrame(), 11.0);
    // Progress and time are turned into frames: 0.5 of 12 frames is frame 6, and 0.25 seconds at 8
    // frames a second is frame 2.
    effect->gotoAndStopByProgress("pulse", 0.5f);
    EXPECT_EQ(effect->getDisplay()->getAnimation().currentFrame(), 6.0);
    effect->gotoAndStopByTime("pulse", 0.25f);
    EXPECT_EQ(effect->getDisplay()->getAnimation().currentFrame(), 2.0);

    effect->play("pulse", 1);
    // Half a second into a play of 1.5 seconds, so the stop comes while the animation is still
    // running. The 300 frames after it would be ample for the rest of the play.
    frames(30);
    effect->stop("pulse");
    frames(300);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(effect->getParent(), &scene());
}

TEST_F(AnimationTest, GoingToATimeFrameOrProgressPlaysTheRestOfThatPlay) {
    struct Case {
        const char* how;
        int framesBeforeEnd;
    };
    // Each starts half-way through "pulse" (frame 6 of 12): 0.75 s = 45 frames remain.
    const Case cases[] = {{"time", 40}, {"frame", 40}, {"progress", 40}};
    for (const Case& c : cases) {
        ends = 0;
        auto effect = effectInScene();
        const std::string how = c.how;
        if (how == "time") effect->gotoAndPlayByTime("pulse", 0.75f, 1);
        if (how == "frame") effect->gotoAndPlayByFrame("pulse", 6, 1);
        if (how == "progress") effect->gotoAndPlayByProgress("pulse", 0.5f, 1);
        frames(static_cast<uint64_t>(c.framesBeforeEnd));
        EXPECT_EQ(ends, 0) << how;
        frames(10);
        EXPECT_EQ(ends, 1) << how;
        EXPECT_EQ(effect->getParent(), nullptr) << how;
    }
}

TEST_F(AnimationTest, AMissingAnimationOrEffectPlaysNothingAndNeverCallsBack) {
    auto effect = effectInScene();
    // A name the skeleton does not have starts nothing, so no end is reached and the effect stays
    // with its parent.
    effect->play("nope", 1);
    effect->gotoAndPlayByFrame("nope", 3, 1);
    effect->stop("nope");
    EXPECT_FALSE(effect->isPlaying());
    frames(300);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(effect->getParent(), &scene());

    // An unknown key still gives a node, but one without a display or children. Callers need no
    // null check on the node itself, though getDisplay() returns null.
    auto none = mgr->buildArmatureNode("efxUnknown");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getDisplay(), nullptr);
    EXPECT_EQ(none->getChildrenCount(), 0u);
    none->setCallBack([this] { ++ends; });
    scene().addChild(none);
    none->play("pulse", 1);
    none->gotoAndStopByProgress("pulse", 0.5f);
    none->stop("pulse");
    frames(300);
    EXPECT_FALSE(none->isPlaying());
    // Not playing is not the same as complete: nothing was played, so both are false and the
    // callback stays silent.
    EXPECT_FALSE(none->isComplete());
    EXPECT_EQ(ends, 0);
}

TEST_F(AnimationTest, TheDisplayIsTheChildWithTag100AndTheCallbackCanBeReplaced) {
    auto effect = effectInScene();
    EXPECT_EQ(effect->getChildByTag(BaseAnimation::kDisplayTag), effect->getDisplay());
    EXPECT_EQ(effect->getAnchorPoint().x, 0.5f);
    int replaced = 0;
    // Setting a callback replaces the one from effectInScene instead of adding to it, so after the
    // end only the new counter has moved.
    effect->setCallBack([&] { ++replaced; });
    effect->play("pulse", 1);
    frames(120);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(ends, 0) << "the first callback was replaced";
}

TEST_F(AnimationTest, TheFogCoversTheWindowBehindACentredEffectAndGoesWithIt) {
    // A screen behind the effect that counts the touches reaching it.
    int behind = 0;
    auto screen = platform::Node::create();
    screen->setContentSize(director().getWinSize());
    // The order -10 puts the screen behind the effect, so a touch gets to it only when nothing in
    // front takes it first.
    scene().addChild(screen, -10);
    auto touch = platform::TouchListener::create();
    touch->onBegan = [&](platform::Touch&) {
        ++behind;
        return true;
    };
    director().getEventDispatcher().addTouchListener(touch, screen.get());
    // Taps near a corner, away from the effect's position at (360, 640), so it is the area covered
    // by the fog that is tested.
    const auto tap = [this] {
        director().dispatchTouch(platform::TouchPhase::Began, {50, 50});
        director().dispatchTouch(platform::TouchPhase::Ended, {50, 50});
    };

    auto effect = effectInScene();
    effect->setPosition(360, 640);
    effect->showFog();
    const auto& children = effect->getChildren();
    ASSERT_FALSE(children.empty());
    // The fog is expected as the first child, ahead of the display, in keeping with its order of
    // -1.
    auto* fog = dynamic_cast<ModalLayer*>(children.front().get());
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getLocalZOrder(), -1);
    EXPECT_EQ(fog->getOpacity(), 150);
    EXPECT_TRUE(fog->isCascadeOpacityEnabled());
    // The effect stands at (360, 640), yet the fog's own origin must map to the window's corner. A
    // fog placed at the effect's origin would leave part of the window uncovered.
    const platform::Vec2 corner = fog->convertToWorldSpace({0, 0});
    EXPECT_EQ(corner.x, 0.f);
    EXPECT_EQ(corner.y, 0.f);
    EXPECT_EQ(fog->getContentSize(), director().getWinSize());
    tap();
    EXPECT_EQ(behind, 0) << "the fog takes the touches";

    effect->play("pulse", 1);
    // 120 frames pass the 90 of one play, so the effect has ended and removed itself.
    frames(120);
    EXPECT_EQ(effect->getParent(), nullptr);
    // The fog is still a child of the effect, which the local pointer keeps alive; that is why the
    // plain fog pointer can be used here.
    EXPECT_EQ(fog->getParent(), effect.get()) << "removed together with the effect";
    tap();
    // The second tap reaches the screen, since the fog left the scene along with its effect.
    EXPECT_EQ(behind, 1);
}

} // namespace
