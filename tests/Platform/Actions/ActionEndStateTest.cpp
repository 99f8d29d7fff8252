// Every interval action reaches its exact end state on the frame its duration ends,
// and not a frame earlier.
#include "tests/support/DirectorFixture.h"

#include "Platform/Actions/FadeIn.h"
#include "Platform/Actions/FadeOut.h"
#include "Platform/Actions/FadeTo.h"
#include "Platform/Actions/Hide.h"
#include "Platform/Actions/MoveBy.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/RotateBy.h"
#include "Platform/Actions/RotateTo.h"
#include "Platform/Actions/ScaleBy.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Show.h"

#include <functional>
#include <string>

using namespace platform;

namespace {

// Runs each action on a node with a known start state and compares the whole state at the end, so
// an action that disturbs a property other than its own fails too. A table row gives a factory, a
// frame count and the expected end, which is derived from the start state by changing only what
// the action should change. The shared test stops one frame early to see that the action is still
// running, then steps the last frame. Separate tests cover halfway values, rotation direction,
// showing a hidden node and waiting outside the scene.
struct State {
    Vec2 pos;
    float sx, sy, rot;
    int opacity;
    bool visible;
};

State stateOf(const Node& n) {
    return {n.getPosition(), n.getScaleX(), n.getScaleY(), n.getRotation(), n.getOpacity(), n.isVisible()};
}

struct EndCase {
    std::string name;
    // A factory rather than an action, because the table is built when the tests are registered;
    // each run then gets a fresh action inside its own fixture.
    std::function<std::shared_ptr<Action>()> make;
    int frames; // frames until done, at 60 a second
    State end;
};

// Every node starts at (10, 20), scale 1, rotation 350, opacity 100, visible.
const State kStart{{10.f, 20.f}, 1.f, 1.f, 350.f, 100, true};

class ActionEndState : public DirectorFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEndState, ReachesExactEndOnItsLastFrame) {
    const EndCase& c = GetParam();
    auto node = Node::create();
    // Scale and visibility are not set here: the start state relies on a new node having scale 1
    // and being visible.
    node->setPosition(kStart.pos);
    node->setRotation(kStart.rot);
    node->setOpacity(uint8_t(kStart.opacity));
    scene().addChild(node);
    node->runAction(c.make());

    if (c.frames > 1) {
        frames(uint64_t(c.frames - 1));
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "done a frame early";
    } else {
        // Starting an action must not apply it; even an instant one such as Hide waits for the
        // next frame.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ran before the first frame";
    }
    // Comes to exactly one frame for every row of the table.
    frames(c.frames > 1 ? 1 : uint64_t(c.frames));
    // The action must be gone in the same frame that brings the end state, not one later.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    const State s = stateOf(*node);
    EXPECT_FLOAT_EQ(s.pos.x, c.end.pos.x);
    EXPECT_FLOAT_EQ(s.pos.y, c.end.pos.y);
    EXPECT_FLOAT_EQ(s.sx, c.end.sx);
    EXPECT_FLOAT_EQ(s.sy, c.end.sy);
    EXPECT_FLOAT_EQ(s.rot, c.end.rot);
    EXPECT_EQ(s.opacity, c.end.opacity);
    EXPECT_EQ(s.visible, c.end.visible);
}

// Works on a copy, so the shared start state stays as it is. That state is defined above the table
// and is therefore ready when the table calls this.
State with(std::function<void(State&)> f) {
    State s = kStart;
    f(s);
    return s;
}

// Frame counts are duration times 60: 0.1 s gives 6 and 0.3 s gives 18. Instant and zero-length
// actions still take one frame.
INSTANTIATE_TEST_SUITE_P(
    All, ActionEndState,
    ::testing::Values(
        EndCase{"MoveTo",
                [] {
                    return MoveTo::create(1.f, {100.f, -50.f});
                },
                60, with([](State& s) {
                    s.pos = {100.f, -50.f};
                })},
        EndCase{"MoveBy",
                [] {
                    return MoveBy::create(0.5f, {5.f, 5.f});
                },
                30, with([](State& s) {
                    // Relative to the start at (10, 20): 10 + 5 and 20 + 5.
                    s.pos = {15.f, 25.f};
                })},
        EndCase{"ScaleToUniform", [] { return ScaleTo::create(0.25f, 0.f); }, 15,
                with([](State& s) { s.sx = s.sy = 0.f; })},
        EndCase{"ScaleToPerAxis", [] { return ScaleTo::create(0.25f, 2.f, 0.5f); }, 15, with([](State& s) {
                    s.sx = 2.f;
                    s.sy = 0.5f;
                })},
        EndCase{"ScaleBy", [] { return ScaleBy::create(0.1f, 3.f); }, 6,
                with([](State& s) { s.sx = s.sy = 3.f; })},
        EndCase{"RotateTo", [] { return RotateTo::create(0.5f, 10.f); }, 30,
                with([](State& s) { s.rot = 10.f; })},
        EndCase{"RotateBy", [] { return RotateBy::create(0.5f, -90.f); }, 30,
                with([](State& s) { s.rot = 260.f; })},
        EndCase{"FadeTo", [] { return FadeTo::create(1.f, 200); }, 60,
                with([](State& s) { s.opacity = 200; })},
        EndCase{"FadeIn", [] { return FadeIn::create(0.3f); }, 18, with([](State& s) { s.opacity = 255; })},
        EndCase{"FadeOut", [] { return FadeOut::create(0.3f); }, 18, with([](State& s) { s.opacity = 0; })},
        EndCase{"Hide", [] { return Hide::create(); }, 1, with([](State& s) { s.visible = false; })},
        EndCase{"ZeroDurationMove",
                [] {
                    // With no duration there is no elapsed fraction to divide out, yet the target
                    // must still be reached in the first frame.
                    return MoveTo::create(0.f, {1.f, 2.f});
                },
                1, with([](State& s) {
                    s.pos = {1.f, 2.f};
                })}),
    [](const ::testing::TestParamInfo<EndCase>& i) { return i.param.name; });

using ActionProgress = DirectorFixture;

TEST_F(ActionProgress, MoveIsLinearHalfway) {
    auto node = Node::create();
    scene().addChild(node);
    node->runAction(MoveTo::create(1.f, {60.f, -120.f}));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -60.f, 1e-3f);
}

TEST_F(ActionProgress, RotateToTakesTheShortWayRound) {
    // From 350 to 10 degrees is +20 through 360, not -340.
    auto node = Node::create();
    node->setRotation(350.f);
    scene().addChild(node);
    node->runAction(RotateTo::create(1.f, 10.f));
    frames(30);
    // Halfway is 350 + 10 = 360, which is not wrapped to 0 while turning. The long way round would
    // stand at 180.
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f);
}

// Tested apart from the table, whose nodes start visible and would pass even if Show did nothing.
// It also shows that a hidden node still runs its actions.
TEST_F(ActionProgress, ShowMakesAHiddenNodeVisible) {
    auto node = Node::create();
    node->setVisible(false);
    scene().addChild(node);
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionProgress, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
    // A dialog prepared before it joins the scene starts its animation on entering.
    auto node = Node::create();
    node->runAction(MoveTo::create(0.5f, {100.f, 0.f}));
    // Twice the length of the move, so any time counted outside the scene would have finished it.
    frames(60);
    EXPECT_EQ(node->getPositionX(), 0.f);
    scene().addChild(node);
    frames(15);
    // 15 of its 30 frames have run, so it is halfway. Had the earlier wait counted, the node would
    // already be at 100.
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
}

} // namespace
