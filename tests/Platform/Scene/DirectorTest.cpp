// The Director: visible area for the two resolution policies, scene switching with
// and without a fade, stopping and restarting frames, ending the loop.
#include "tests/support/DirectorFixture.h"

#include "Platform/Actions/MoveBy.h"
#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Scene/Canvas.h"
#include "Platform/Scene/LayerColor.h"

using namespace platform;

namespace {

// Drives the Director that the fixture provides, mostly by stepping frames by hand, and checks
// what it reports afterwards. ViewCase rows feed the visible-area test, while SceneProbe counts
// enters and exits so that the scene tests can tell when a switch really happened. Time comes from
// the number of frames stepped, at 1/60 s apiece, so durations translate into exact frame counts.
// The last tests swap in or reach into the NullVideo back end to queue input events and count
// presented frames.
struct ViewCase {
    Size frame;
    ResolutionPolicy policy;
    Size visible;
    float scale; // frame pixels per point
};

class VisibleArea : public DirectorFixture, public ::testing::WithParamInterface<ViewCase> {};

// The fixed side always gets its design length and the other side follows from the frame's shape,
// so nothing is cropped and the visible origin stays at zero.
TEST_P(VisibleArea, FollowsThePolicy) {
    const auto& c = GetParam();
    director().setBackend(std::make_unique<NullVideo>(c.frame));
    director().setDesignResolution(720, 1280, c.policy);
    EXPECT_FLOAT_EQ(director().getVisibleSize().width, c.visible.width);
    EXPECT_FLOAT_EQ(director().getVisibleSize().height, c.visible.height);
    EXPECT_FLOAT_EQ(director().getFrameScale(), c.scale);
    EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director().getFrameSize(), c.frame);
}

// For the 1080 x 2340 frame with a fixed width, the scale is 1080 / 720 = 1.5 and the visible
// height 2340 / 1.5 = 1560. With a fixed height, 600 x 960 gives 960 / 1280 = 0.75 and a width of
// 600 / 0.75 = 800.
INSTANTIATE_TEST_SUITE_P(
    All, VisibleArea,
    ::testing::Values(ViewCase{{720, 1280}, ResolutionPolicy::FixedWidth, {720, 1280}, 1.f},
                      ViewCase{{1080, 2340}, ResolutionPolicy::FixedWidth, {720, 1560}, 1.5f},
                      ViewCase{{360, 480}, ResolutionPolicy::FixedWidth, {720, 960}, 0.5f},
                      ViewCase{{1536, 2048}, ResolutionPolicy::FixedHeight, {960, 1280}, 1.6f},
                      ViewCase{{600, 960}, ResolutionPolicy::FixedHeight, {800, 1280}, 0.75f}));

TEST_F(DirectorFixture, ContentScaleFactorKeepsOnlyPositiveValues) {
    director().setContentScaleFactor(1.5f);
    director().setContentScaleFactor(0.f);
    director().setContentScaleFactor(-2.f);
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 1.5f);
}

class SceneProbe : public Scene {
public:
    int entered = 0, exited = 0;
    int* exitsOut = nullptr; // counts on after the scene is gone
    void onEnter() override {
        ++entered;
        Scene::onEnter();
    }
    void onExit() override {
        ++exited;
        if (exitsOut) ++*exitsOut;
        Scene::onExit();
    }
};

// No frame is stepped between the calls: outside a frame, a replacement without a duration takes
// effect before replaceScene returns.
TEST_F(DirectorFixture, ReplaceWithoutFadeSwitchesAtOnce) {
    auto a = std::make_shared<SceneProbe>();
    auto b = std::make_shared<SceneProbe>();
    director().replaceScene(a);
    director().replaceScene(b);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(a->exited, 1);
    EXPECT_EQ(b->entered, 1);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorFixture, FadeShowsTheOldSceneThenTheNewAndLetsTheOldGoAtTheEnd) {
    auto a = std::make_shared<SceneProbe>();
    a->addChild(LayerColor::create({255, 0, 0, 255}));
    director().replaceScene(a);
    auto b = std::make_shared<SceneProbe>();
    b->addChild(LayerColor::create({0, 0, 255, 255}));
    // The test gives up its own reference below, so weakA shows when the Director drops the scene.
    // The exit counter lives outside the scene and must be hooked up before the reset, because a
    // is null afterwards.
    std::weak_ptr<Scene> weakA = a;
    int oldExits = 0;
    a->exitsOut = &oldExits;
    a.reset();
    director().replaceScene(b, 0.3f);
    EXPECT_EQ(director().getRunningScene(), b.get()); // new content joins the incoming scene
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(b->entered, 1);

    auto centre = [&] {
        const Canvas& c = director().render();
        // Row 640, column 360 of a 720-pixel-wide canvas, at four bytes per pixel.
        const uint8_t* p = c.pixels() + (size_t(640) * 720 + 360) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    frames(6); // 0.1 s: a third of the way, the old scene darkening
    const Color4B early = centre();
    EXPECT_GT(early.r, 60);
    EXPECT_LT(early.r, 255);
    // No blue yet: the fade passes through black at 0.15 s instead of blending the two scenes,
    // which is also why red is gone at 0.2 s.
    EXPECT_EQ(early.b, 0);
    frames(6); // 0.2 s: the new scene coming out of black
    const Color4B late = centre();
    EXPECT_EQ(late.r, 0);
    EXPECT_GT(late.b, 60);
    EXPECT_LT(late.b, 255);
    EXPECT_FALSE(weakA.expired());
    EXPECT_EQ(oldExits, 0) << "the old scene left before the fade ended";
    // The fade lasts 0.3 * 60 = 18 frames. After 6 + 6 + 5 = 17 it must still be running, and the
    // single frame that follows must finish it.
    frames(5);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(oldExits, 0);
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(oldExits, 1);
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(centre(), Color4B(0, 0, 255, 255));
}

TEST_F(DirectorFixture, TouchesAreIgnoredDuringAFade) {
    auto b = Scene::create();
    int began = 0;
    auto l = TouchListener::create();
    l->onBegan = [&](Touch&) { return ++began, true; };
    director().getEventDispatcher().addTouchListener(l, b.get());
    // The listener's node enters with its scene at the start of the fade, so it is the transition
    // that holds the touch back, not a node outside the scene. The 12 frames below are exactly 0.2
    // s.
    director().replaceScene(b, 0.2f);
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(began, 0);
    frames(12);
    director().dispatchTouch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorFixture, ReplaceFromInsideAFrameHappensAtTheEndOfThatFrame) {
    auto next = Scene::create();
    Scene* seenDuringFrame = nullptr;
    int owner = 0;
    Scheduler::instance().scheduleOnce(
        &owner, "switch",
        [&](float) {
            director().replaceScene(next);
            // Read straight after the request, inside the same callback, to show that the old
            // scene keeps running while the frame is still being worked through.
            seenDuringFrame = director().getRunningScene();
        },
        0.f);
    Scene* before = &scene();
    frames(1);
    EXPECT_EQ(seenDuringFrame, before);
    EXPECT_EQ(director().getRunningScene(), next.get());
}

TEST_F(DirectorFixture, StoppedFramesNeitherTickNorMoveAndRestartWithoutAJump) {
    auto n = Node::create();
    scene().addChild(n);
    // 60 points in one second is one point per frame, so the position doubles as a count of the
    // frames the action saw: 10 before the stop, still 10 after 100 stopped frames, then 20.
    // Catching up on the lost time would carry it further.
    n->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    int ticks = 0;
    int owner = 0;
    Scheduler::instance().schedule(&owner, "t", [&](float) { ++ticks; });
    frames(10);
    director().stopAnimation();
    frames(100);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3f);
    director().startAnimation();
    frames(10);
    EXPECT_EQ(ticks, 20);
    EXPECT_NEAR(n->getPositionX(), 20.f, 1e-3f);
}

TEST_F(DirectorFixture, BackgroundEventsGoToTheHandlerOrStopTheFrames) {
    auto& video = static_cast<NullVideo&>(director().backend());
    InputEvent bg;
    bg.kind = InputEvent::Kind::Background;
    video.queue(bg);
    frames(1);
    EXPECT_FALSE(director().isAnimating());
    InputEvent fg;
    fg.kind = InputEvent::Kind::Foreground;
    // Events are still read while frames are stopped; otherwise nothing could deliver the one that
    // starts them again.
    video.queue(fg);
    frames(1);
    EXPECT_TRUE(director().isAnimating());

    std::vector<bool> seen;
    director().setBackgroundHandler([&](bool toBackground) { seen.push_back(toBackground); });
    // Both events are queued for a single frame, so the handler must receive them one by one and
    // in queue order.
    video.queue(bg);
    video.queue(fg);
    frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(DirectorFixture, EndStopsTheLoopAfterTheCurrentFrame) {
    int owner = 0;
    int ticks = 0;
    Scheduler::instance().schedule(&owner, "t", [&](float) {
        if (++ticks == 5) director().end();
    });
    director().run(); // fixed step on the null back end: returns after frame 5
    EXPECT_EQ(ticks, 5);
}

TEST_F(DirectorFixture, AQuitEventEndsTheLoop) {
    InputEvent quit;
    quit.kind = InputEvent::Kind::Quit;
    static_cast<NullVideo&>(director().backend()).queue(quit);
    director().run();
    EXPECT_EQ(director().getTotalFrames(), 1u);
}

TEST_F(DirectorFixture, WindowBackEndsDrawEveryFrameNullOnesOnlyWhenAsked) {
    auto video = std::make_unique<NullVideo>(Size{72, 128});
    // The Director takes ownership in the move below, so this plain pointer is valid only as long
    // as that back end stays installed.
    NullVideo* raw = video.get();
    director().setBackend(std::move(video));
    frames(3);
    EXPECT_EQ(raw->presentedFrames(), 0u);
    raw->setRenderEveryFrame(true);
    frames(3);
    EXPECT_EQ(raw->presentedFrames(), 3u);
}

} // namespace
