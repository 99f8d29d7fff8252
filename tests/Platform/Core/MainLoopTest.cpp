#include "Platform/Core/MainLoop.h"
#include "Platform/Core/Scheduler.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::MainLoop;
using platform::Scheduler;

namespace {
int owner;
}

TEST(MainLoop, FixedStepRunsExactlyNFramesWithTheSameDt) {
    struct Case {
        float dt;
        uint64_t frames;
        float expectedDt;
    };
    const Case cases[] = {
        {0.f, 5, MainLoop::kDefaultInterval}, {0.1f, 3, 0.1f}, {-1.f, 2, MainLoop::kDefaultInterval}};
    for (const auto& c : cases) {
        Scheduler s;
        MainLoop loop(s);
        loop.useFixedStep(c.dt);
        std::vector<float> seen;
        s.schedule(&owner, "u", [&](float dt) { seen.push_back(dt); });
        loop.runFrames(c.frames);
        ASSERT_EQ(seen.size(), c.frames);
        for (float dt : seen)
            EXPECT_FLOAT_EQ(dt, c.expectedDt);
        EXPECT_EQ(loop.frames(), c.frames);
        EXPECT_EQ(s.ticks(), c.frames);
    }
}

TEST(MainLoop, PausedLoopRunsNoFramesUntilResumed) {
    Scheduler s;
    MainLoop loop(s);
    int calls = 0;
    s.schedule(&owner, "u", [&](float) { ++calls; });
    loop.pause();
    EXPECT_FALSE(loop.step());
    loop.runFrames(4);
    EXPECT_EQ(calls, 0);
    loop.resume();
    loop.runFrames(2);
    EXPECT_EQ(calls, 2);
}

TEST(MainLoop, StopFromInsideAFrameEndsRunAndRunFrames) {
    Scheduler s;
    MainLoop loop(s);
    loop.setFrameFunction([&](float) {
        if ((loop.frames() + 1) % 3 == 0) loop.stop();
    });
    loop.run();
    EXPECT_EQ(loop.frames(), 3u);
    loop.runFrames(10); // a new run starts afresh and honours a new stop
    EXPECT_EQ(loop.frames(), 6u);
}

TEST(MainLoop, FrameFunctionReplacesTheSchedulerTickUntilCleared) {
    Scheduler s;
    MainLoop loop(s);
    int custom = 0;
    loop.setFrameFunction([&](float) { ++custom; });
    loop.runFrames(2);
    EXPECT_EQ(custom, 2);
    EXPECT_EQ(s.ticks(), 0u);
    loop.setFrameFunction({});
    loop.runFrames(1);
    EXPECT_EQ(s.ticks(), 1u);
}

TEST(MainLoop, RealTimeClockGivesNonNegativeFrameTimesAndStopsFromAnotherThread) {
    Scheduler s;
    MainLoop loop(s);
    loop.useRealTime();
    EXPECT_FALSE(loop.isFixedStep());
    std::vector<float> seen;
    std::thread stopper;
    loop.setFrameFunction([&](float dt) {
        seen.push_back(dt);
        if (seen.size() == 3) stopper = std::thread([&] { loop.stop(); });
    });
    loop.run();
    stopper.join();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], MainLoop::kDefaultInterval); // no previous frame to measure from
    for (float dt : seen)
        EXPECT_GE(dt, 0.f);
}

TEST(MainLoop, ALongStallIsHandedOnAsAShortFrame) {
    Scheduler s;
    MainLoop loop(s);
    loop.useRealTime();
    std::vector<float> seen;
    loop.setFrameFunction([&](float dt) { seen.push_back(dt); });
    loop.step();
    // A frame that stalls (a breakpoint, a slow disk) for longer than the longest frame.
    std::this_thread::sleep_for(std::chrono::duration<float>(MainLoop::kMaxFrameTime * 2));
    loop.step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[1], MainLoop::kMaxFrameTime);
}

TEST(MainLoop, AStopAskedForBeforeRunEndsThatRunAndIsThenUsedUp) {
    Scheduler s;
    MainLoop loop(s);
    loop.setFrameFunction([&](float) {
        if (loop.frames() + 1 == 2) loop.stop();
    });
    // Asked for from another thread before the loop starts: the run ends before any frame.
    std::thread([&] { loop.stop(); }).join();
    loop.run();
    EXPECT_EQ(loop.frames(), 0u);
    // The stop was used up: the next run goes on until a new stop (from its second frame).
    loop.run();
    EXPECT_EQ(loop.frames(), 2u);
    // A scripted run is not cut short by a stop asked for before it.
    loop.setFrameFunction({});
    loop.stop();
    loop.runFrames(3);
    EXPECT_EQ(loop.frames(), 5u);
}
