// Sequences, spawns, repeats and easing: timing of each part, callbacks fired once,
// and exact end values.
#include "tests/support/DirectorFixture.h"

#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/EaseBackIn.h"
#include "Platform/Actions/EaseBackInOut.h"
#include "Platform/Actions/EaseBackOut.h"
#include "Platform/Actions/FadeTo.h"
#include "Platform/Actions/MoveBy.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/Repeat.h"
#include "Platform/Actions/RepeatForever.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Actions/Spawn.h"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

using Containers = DirectorFixture;

// Drives container actions frame by frame through the director and checks when each part runs and
// what it leaves on the node. A test adds a node to the scene, starts the action, advances frames
// and reads the node. Frames last a sixtieth of a second, so durations become frame counts: 0.25 s
// is 15 frames. Callbacks record into locals captured by reference, and extra frames at the end
// would expose one that fires again. The easing cases share one test body driven by a table of
// wrappers.
TEST_F(Containers, SequenceFiresEachCallbackOnceAtItsFrame) {
    auto node = Node::create();
    scene().addChild(node);
    std::vector<uint64_t> firedAt;
    auto mark = [&] { firedAt.push_back(director().getTotalFrames()); };
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(mark),
                                     MoveTo::create(0.25f, {9.f, 9.f}), CallFunc::create(mark),
                                     CallFunc::create(mark)));
    frames(120);
    // getTotalFrames counts finished frames, so the 30th frame reports 29.
    ASSERT_EQ(firedAt.size(), 3u);
    EXPECT_EQ(firedAt[0], 29u);
    // The move adds 15 frames, so it ends in the 45th, which reports 44. Callbacks take no time,
    // so the two that follow it fire in that same frame.
    EXPECT_EQ(firedAt[1], 44u);
    EXPECT_EQ(firedAt[2], 44u);
    EXPECT_EQ(node->getPosition(), Vec2(9.f, 9.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Containers, SequenceStepsOverAShortActionInsideOneLongFrame) {
    // One frame longer than the whole sequence still runs every part to its end, in order.
    auto node = Node::create();
    scene().addChild(node);
    std::vector<float> seen;
    node->runAction(Sequence::create(MoveBy::create(0.01f, {10.f, 0.f}),
                                     CallFunc::create([&] { seen.push_back(node->getPositionX()); }),
                                     MoveBy::create(0.01f, {5.f, 0.f})));
    // The parts need only 0.02 s, so the time left over from each must pass on to the next within
    // this single call.
    director().frame(1.f);
    ASSERT_EQ(seen.size(), 1u);
    // Reading 10 shows that the first move had finished and the second had not begun when the
    // callback ran. The second then starts from there and ends at 15.
    EXPECT_FLOAT_EQ(seen[0], 10.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15.f);
}

TEST_F(Containers, SpawnLastsAsLongAsItsLongestPart) {
    auto node = Node::create();
    scene().addChild(node);
    int calls = 0;
    node->runAction(Spawn::create(ScaleTo::create(0.25f, 0.f), FadeTo::create(0.5f, 0),
                                  CallFunc::create([&] { ++calls; })));
    // 0.25 s have passed: the scale is done and the fade is halfway. The spawn stays a single
    // running action until its longest part ends.
    frames(15);
    EXPECT_FLOAT_EQ(node->getScale(), 0.f);
    EXPECT_GT(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(Containers, SequenceOfSpawnThenCallbackLikeADialogAppearing) {
    auto node = Node::create();
    node->setScale(0.f);
    scene().addChild(node);
    int after = 0;
    node->runAction(Sequence::create(
        Spawn::create(EaseBackOut::create(ScaleTo::create(0.25f, 1.f)), FadeTo::create(0.25f, 255)),
        CallFunc::create([&] { ++after; })));
    // The spawn lasts 0.25 s, so frame 14 is still too early and frame 15 both ends it and fires
    // the callback.
    frames(14);
    EXPECT_EQ(after, 0);
    frames(1);
    EXPECT_EQ(after, 1);
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    frames(30);
    EXPECT_EQ(after, 1);
}

// The flags are checked both ways, so false means that the curve must not pass that end. The
// wrapper is a plain function pointer, which only a lambda without captures can become.
struct EaseCase {
    const char* name;
    std::shared_ptr<ActionInterval> (*wrap)(std::shared_ptr<ActionInterval>);
    bool overshootsEnd;  // goes past 100 on the way
    bool dipsBelowStart; // goes under 0 on the way
};

class Easing : public DirectorFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, EndsExactlyAndOvershootsWhereTheCurveSays) {
    const EaseCase& c = GetParam();
    auto node = Node::create();
    scene().addChild(node);
    node->runAction(c.wrap(MoveTo::create(1.f, {100.f, 0.f})));
    // Both start at the node's own starting position, so a curve that never leaves the range keeps
    // lo at 0.
    float lo = 0.f, hi = 0.f;
    // The extremes lie between the two ends, so the position is sampled after every frame.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lo = std::min(lo, node->getPositionX());
        hi = std::max(hi, node->getPositionX());
    }
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    // The half unit of margin keeps rounding from counting as an overshoot. A real one is far
    // larger: back-out with 1.70158 peaks near 110.
    EXPECT_EQ(hi > 100.5f, c.overshootsEnd) << "highest " << hi;
    EXPECT_EQ(lo < -0.5f, c.dipsBelowStart) << "lowest " << lo;
}

INSTANTIATE_TEST_SUITE_P(
    All, Easing,
    ::testing::Values(EaseCase{"BackIn",
                               [](std::shared_ptr<ActionInterval> a) -> std::shared_ptr<ActionInterval> {
                                   // The declared return type turns the result into the base
                                   // pointer that the function pointer's signature demands.
                                   return EaseBackIn::create(a);
                               },
                               false, true},
                      EaseCase{"BackOut",
                               [](std::shared_ptr<ActionInterval> a) -> std::shared_ptr<ActionInterval> {
                                   return EaseBackOut::create(a);
                               },
                               true, false},
                      EaseCase{"BackInOut",
                               [](std::shared_ptr<ActionInterval> a) -> std::shared_ptr<ActionInterval> {
                                   return EaseBackInOut::create(a);
                               },
                               true, true}),
    [](const ::testing::TestParamInfo<EaseCase>& i) { return std::string(i.param.name); });

TEST_F(Containers, EaseBackOutValueAtHalfTime) {
    // Back-out at t = 0.5 with overshoot 1.70158: u = -0.5, u^2 ((s+1) u + s) + 1 = 1.0877.
    auto node = Node::create();
    scene().addChild(node);
    node->runAction(EaseBackOut::create(MoveTo::create(1.f, {100.f, 0.f})));
    frames(30);
    // The eased fraction may exceed 1 and the move must follow it past the target: 100 * 1.0877 =
    // 108.77. Clamping to 1 would give 100.
    EXPECT_NEAR(node->getPositionX(), 108.77f, 0.05f);
}

TEST_F(Containers, RepeatRunsTheGivenNumberOfRounds) {
    auto node = Node::create();
    scene().addChild(node);
    int rounds = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {1.f, 0.f}), CallFunc::create([&] { ++rounds; })), 3));
    // A round takes 6 frames, so three end after 18 and the rest of the 60 would reveal a fourth.
    frames(60);
    EXPECT_EQ(rounds, 3);
    // Each round moves on from where the last one ended; a repeat that returned to the first start
    // would end at 1.
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.f);
}

TEST_F(Containers, RepeatForeverKeepsGoingUntilStopped) {
    auto node = Node::create();
    scene().addChild(node);
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; }))));
    frames(60);
    // 60 frames hold four rounds of 15.
    EXPECT_EQ(rounds, 4);
    node->stopAllActions();
    // Had the action survived the stop, this second stretch would have added four more rounds.
    frames(60);
    EXPECT_EQ(rounds, 4);
}

} // namespace
