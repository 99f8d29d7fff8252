/*
 * Drives the animations of one armature by hand, without a scene or a director, and checks timing,
 * events and poses. The fixture file is parsed once for each test, and an ArmatureAnimation is
 * built on its first armature. Its listener turns every event into a short text in a shared list,
 * which the tests count or compare whole. Time moves only through advanceTime, either a frame at a
 * time or in deliberately odd steps. An animation has to be chosen by a play or goto call first,
 * and tests that run several cases clear the list before each one.
 */
#include "Platform/Armature/ArmatureAnimation.h"
#include "Platform/Armature/ArmatureParser.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace platform;

namespace {

// The fixture's animations run at 8 frames a second, so a step of 1/8 s is one frame
// exactly (both numbers are exact in binary).
constexpr float kFrame = 0.125f;

// A parse failure is recorded with the parser's message and gives null. The check is EXPECT
// because ASSERT cannot be used in a function that returns a value; SetUp makes the failure fatal.
std::shared_ptr<const SkeletonData> loadFixture() {
    std::string error;
    auto skeleton = ArmatureParser::parseSkeleton(testsupport::fixture("armature/efxTest.json"), error);
    EXPECT_TRUE(skeleton) << error;
    return skeleton ? std::make_shared<const SkeletonData>(std::move(*skeleton)) : nullptr;
}

// Frame events are told by their own name and the others by the animation's, so "frame begin" does
// not say which animation sent it. Each case returns, which leaves "?" for a type that none of
// them covers.
std::string describe(const ArmatureEvent& e) {
    switch (e.type) {
    case ArmatureEventType::Start:
        return "start " + e.animation;
    case ArmatureEventType::LoopComplete:
        return "loop " + e.animation;
    case ArmatureEventType::Complete:
        return "complete " + e.animation;
    case ArmatureEventType::FrameEvent:
        return "frame " + e.name;
    }
    return "?";
}

class ArmatureAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        skeleton = loadFixture();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the animation without checking it for null.
        ASSERT_TRUE(skeleton);
        animation = std::make_unique<ArmatureAnimation>(skeleton, skeleton->armatures[0]);
        animation->setListener([this](const ArmatureEvent& e) { events.push_back(describe(e)); });
    }
    // Makes one call per frame, so a frame count in a test is also the number of advanceTime
    // calls. Tests of large or broken steps call advanceTime themselves.
    void step(int frames) {
        for (int i = 0; i < frames; ++i)
            animation->advanceTime(kFrame);
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }

    // Declared before the animation, and therefore destroyed after it.
    std::shared_ptr<const SkeletonData> skeleton;
    std::unique_ptr<ArmatureAnimation> animation;
    std::vector<std::string> events;
};

TEST_F(ArmatureAnimationTest, PlayCountsDecideWhenTheAnimationCompletes) {
    struct Case {
        const char* animation;
        // Above 0 this is the number of plays, 0 means endless, and any negative value takes the
        // count stored with the animation, so -7 behaves like -1.
        int playTimes;
        int framesPerPlay;
        int expectedPlays; // 0: never completes
    };
    const Case cases[] = {
        {"pulse", 1, 12, 1},  {"pulse", 3, 12, 3}, {"pulse", -1, 12, 2}, // the stored count of "pulse"
        {"pulse", -7, 12, 2}, {"pulse", 0, 12, 0}, {"spin", -1, 8, 0},   // stored 0: for ever
        {"spin", 2, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " x" + std::to_string(c.playTimes));
        events.clear();
        ASSERT_TRUE(animation->play(c.animation, c.playTimes));
        if (c.expectedPlays == 0) {
            // Ten whole plays and three frames more, 123 steps for "pulse" and 83 for "spin", so
            // exactly ten loops have ended and the eleventh play is under way.
            step(c.framesPerPlay * 10 + 3);
            EXPECT_TRUE(animation->isPlaying());
            EXPECT_FALSE(animation->isComplete());
            EXPECT_EQ(count(std::string("complete ") + c.animation), 0);
            EXPECT_EQ(count(std::string("loop ") + c.animation), 10);
            continue;
        }
        // Stops one frame short of the end. Three plays of "pulse" are 36 frames: after 35 it must
        // still be playing, and step 36 completes it.
        step(c.framesPerPlay * c.expectedPlays - 1);
        EXPECT_TRUE(animation->isPlaying());
        EXPECT_EQ(count(std::string("complete ") + c.animation), 0);
        step(1);
        EXPECT_FALSE(animation->isPlaying());
        EXPECT_TRUE(animation->isComplete());
        EXPECT_EQ(count(std::string("complete ") + c.animation), 1);
        // The end of the last play is reported as complete instead of loop, so three plays give
        // two loop events.
        EXPECT_EQ(count(std::string("loop ") + c.animation), c.expectedPlays - 1);
        EXPECT_EQ(count(std::string("start ") + c.animation), 1);
        EXPECT_EQ(animation->playedTimes(), c.expectedPlays);
        step(20);
        EXPECT_EQ(count(std::string("complete ") + c.animation), 1) << "complete is reported once";
    }
}

TEST_F(ArmatureAnimationTest, EventsComeInTheOrderTheyHappen) {
    ASSERT_TRUE(animation->play("pulse", 2));
    // Two plays take 24 frames; the six further steps would expose an event sent after completion.
    // Start comes once, while the frame events come again in each play, with "end" ahead of the
    // loop or complete event.
    step(30);
    const std::vector<std::string> expected = {
        "start pulse", "frame begin",  "frame middle", "frame end",      "loop pulse",
        "frame begin", "frame middle", "frame end",    "complete pulse",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(ArmatureAnimationTest, FrameEventsFireOnceWhateverTheStepSize) {
    // The steps run from a third of a frame, about 72 calls for the 24 frames, to 100 s, which
    // passes both plays in a single call. A step that jumps over several key points must still
    // report each of them.
    const float steps[] = {kFrame / 3, kFrame, 2.5f * kFrame, 5 * kFrame, 100.0f};
    for (float dt : steps) {
        SCOPED_TRACE(dt);
        events.clear();
        ASSERT_TRUE(animation->play("pulse", 2));
        // The limit of 200 calls makes an animation that never ends fail the test instead of
        // hanging it.
        for (int i = 0; i < 200 && animation->isPlaying(); ++i)
            animation->advanceTime(dt);
        EXPECT_EQ(count("frame begin"), 2);
        EXPECT_EQ(count("frame middle"), 2);
        EXPECT_EQ(count("frame end"), 2);
        EXPECT_EQ(count("complete pulse"), 1);
    }
}

TEST_F(ArmatureAnimationTest, KeyFramesAreTweenedBetweenTheirValues) {
    struct Case {
        const char* animation;
        int bone;
        int frame;
        float stepFraction; // extra part of a frame
        float scaleX, opacity, rotation;
    };
    const Case cases[] = {
        {"pulse", 1, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {"pulse", 1, 3, 0.0f, 0.5f, 127.5f, 0.0f}, // linear, half way from 0 to 6
        {"pulse", 1, 6, 0.0f, 1.0f, 255.0f, 0.0f},
        {"pulse", 1, 9, 0.0f, 1.0f, 255.0f, 0.0f}, // step: holds until frame 12
        {"pulse", 1, 12, 0.0f, 2.0f, 100.0f, 0.0f},
        {"spin", 2, 4, 0.0f, 1.0f, 128.0f, 90.0f}, // ease-in: (1/2)^2 of 360
        {"spin", 2, 2, 0.0f, 1.0f, 128.0f, 22.5f}, // (1/4)^2 of 360
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " frame " + std::to_string(c.frame));
        // The poses are read with no advanceTime in between, so the jump itself has to compute
        // them.
        ASSERT_TRUE(animation->gotoAndStopByFrame(c.animation, c.frame));
        const BonePose& p = animation->poses()[static_cast<size_t>(c.bone)];
        EXPECT_NEAR(p.scaleX, c.scaleX, 1e-4);
        EXPECT_NEAR(p.opacity, c.opacity, 1e-3);
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3);
    }
    // Bones without a timeline keep their rest pose; a timeline keeps the rest values it
    // does not name.
    ASSERT_TRUE(animation->gotoAndStopByFrame("pulse", 3));
    EXPECT_FLOAT_EQ(animation->poses()[2].x, 10.0f);
    EXPECT_FLOAT_EQ(animation->poses()[2].opacity, 128.0f);
    EXPECT_FLOAT_EQ(animation->poses()[1].y, 20.0f);
}

TEST_F(ArmatureAnimationTest, GoToPlaysOrStopsFromTheGivenPlace) {
    struct Case {
        const char* name;
        std::function<bool(ArmatureAnimation&)> go;
        int framesToComplete; // -1: stopped there, nothing happens
    };
    // "pulse" is 12 frames or 1.5 s long. Frame 9 leaves 3 frames, 1.0 s is frame 8 and leaves 4,
    // and progress 0.5 is frame 6, which leaves 6 and then 12 more for the second play. A start
    // past the end is accepted and completes with the next step.
    const Case cases[] = {
        {"by frame", [](ArmatureAnimation& a) { return a.gotoAndPlayByFrame("pulse", 9, 1); }, 3},
        {"by time", [](ArmatureAnimation& a) { return a.gotoAndPlayByTime("pulse", 1.0f, 1); }, 4},
        {"by progress", [](ArmatureAnimation& a) { return a.gotoAndPlayByProgress("pulse", 0.5f, 2); }, 18},
        {"past the end", [](ArmatureAnimation& a) { return a.gotoAndPlayByFrame("pulse", 99, 1); }, 1},
        {"stop by frame", [](ArmatureAnimation& a) { return a.gotoAndStopByFrame("pulse", 3); }, -1},
        {"stop by time", [](ArmatureAnimation& a) { return a.gotoAndStopByTime("pulse", 0.5f); }, -1},
        {"stop by progress", [](ArmatureAnimation& a) { return a.gotoAndStopByProgress("pulse", 1.0f); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        ASSERT_TRUE(c.go(*animation));
        if (c.framesToComplete < 0) {
            EXPECT_FALSE(animation->isPlaying());
            const double at = animation->currentFrame();
            step(30);
            // The list was cleared before the jump, so this also shows that a goto that stops
            // sends no start event.
            EXPECT_TRUE(events.empty());
            EXPECT_FALSE(animation->isComplete());
            EXPECT_EQ(animation->currentFrame(), at);
            continue;
        }
        step(c.framesToComplete - 1);
        EXPECT_FALSE(animation->isComplete());
        step(1);
        EXPECT_TRUE(animation->isComplete());
    }
    EXPECT_TRUE(animation->gotoAndStopByProgress("pulse", 0.25f));
    EXPECT_DOUBLE_EQ(animation->currentFrame(), 3.0);
}

TEST_F(ArmatureAnimationTest, AnUnknownNameChangesNothing) {
    ASSERT_TRUE(animation->play("spin", 0));
    step(3);
    // The name is looked up before anything changes: each refused call returns false and leaves
    // "spin" running at frame 3.
    EXPECT_FALSE(animation->hasAnimation("nope"));
    EXPECT_FALSE(animation->play("nope", 1));
    EXPECT_FALSE(animation->gotoAndPlayByFrame("nope", 1, 1));
    EXPECT_FALSE(animation->gotoAndStopByProgress("nope", 0.5f));
    EXPECT_EQ(animation->currentAnimation(), "spin");
    EXPECT_DOUBLE_EQ(animation->currentFrame(), 3.0);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ArmatureAnimationTest, StopActsOnlyOnTheNamedAnimation) {
    ASSERT_TRUE(animation->play("spin", 0));
    // A name that is not the current animation's makes stop do nothing; without a name it stops
    // whatever is playing.
    animation->stop("pulse");
    EXPECT_TRUE(animation->isPlaying());
    animation->stop("spin");
    EXPECT_FALSE(animation->isPlaying());
    events.clear();
    step(10);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(animation->play("spin", 0));
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(ArmatureAnimationTest, AListenerMayStartTheNextAnimation) {
    // This replaces the listener from SetUp, so it has to record the events itself. It calls play
    // from inside advanceTime, and the new animation must survive the rest of that call. The test
    // on the name keeps the completion of "spin" from starting it again.
    animation->setListener([this](const ArmatureEvent& e) {
        events.push_back(describe(e));
        if (e.type == ArmatureEventType::Complete && e.animation == "pulse") animation->play("spin", 1);
    });
    ASSERT_TRUE(animation->play("pulse", 1));
    // The twelfth step ends exactly on the end of "pulse", so "spin" begins at its start and needs
    // all of its 8 frames.
    step(12);
    EXPECT_EQ(animation->currentAnimation(), "spin");
    EXPECT_TRUE(animation->isPlaying());
    step(8);
    EXPECT_EQ(events.back(), "complete spin");
    EXPECT_EQ(count("start spin"), 1);
}

TEST_F(ArmatureAnimationTest, AHugeStepOfAnEndlessAnimationStaysBounded) {
    ASSERT_TRUE(animation->play("pulse", 0));
    // A million seconds are over 600000 plays of 1.5 s. The position must wrap into the 12 frames,
    // and at most 64 loops may be reported, so one call cannot flood the listener.
    animation->advanceTime(1.0e6f);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_LT(animation->currentFrame(), 12.0);
    EXPECT_GE(animation->currentFrame(), 0.0);
    EXPECT_LE(count("loop pulse"), 64);
    // NaN fails every ordered comparison and would stay in any sum it entered, so one bad step
    // could spoil the position for good.
    animation->advanceTime(NAN);
    animation->advanceTime(-1.0f);
    EXPECT_TRUE(std::isfinite(animation->currentFrame()));
}

TEST_F(ArmatureAnimationTest, AHugeStepOfACountedAnimationStillCompletesOnce) {
    ASSERT_TRUE(animation->play("pulse", 100000));
    animation->advanceTime(1.0e7f); // far more than the 150000 s of the plays
    EXPECT_TRUE(animation->isComplete());
    EXPECT_EQ(animation->playedTimes(), 100000);
    EXPECT_EQ(count("complete pulse"), 1);
    // Loop events are capped here too, though playedTimes still gives the full 100000. The
    // position rests on the last frame, 12, and does not wrap to 0.
    EXPECT_LE(count("loop pulse"), 200);
    EXPECT_DOUBLE_EQ(animation->currentFrame(), 12.0);
    // A step that ends inside the counted plays leaves the count exact.
    ASSERT_TRUE(animation->play("pulse", 1000));
    // The sum is 150.75 s, or 1206 frames at 8 a second: 100 plays of 12 frames and 6 frames of
    // the next.
    animation->advanceTime(100 * 1.5f + 0.5f * kFrame * 12); // 100 plays and a half
    EXPECT_EQ(animation->playedTimes(), 100);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(animation->currentFrame(), 6.0, 1e-3);
}

TEST_F(ArmatureAnimationTest, ASinglePoseCompletesAtOnceUnlessEndless) {
    ASSERT_TRUE(animation->play("still", 1));
    step(1);
    EXPECT_TRUE(animation->isComplete());
    EXPECT_EQ(count("complete still"), 1);
    // The list is not cleared in between, so the count of 1 at the end is the earlier completion
    // and the endless play has added none.
    ASSERT_TRUE(animation->play("still", 0));
    step(5);
    EXPECT_FALSE(animation->isComplete());
    EXPECT_EQ(count("complete still"), 1);
}

} // namespace
