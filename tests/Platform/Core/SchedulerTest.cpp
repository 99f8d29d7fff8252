/*
 * Drives a Scheduler by hand with chosen frame times and checks which callbacks run, in what order
 * and with what time. An update is known by its owner's address together with a name. A tick runs
 * the updates that are due and then the functions queued through performInMainThread. Changes made
 * from inside a callback need the most care: a removed update is silent at once, while a newly
 * scheduled one waits for the next tick.
 */
#include "Platform/Core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::Scheduler;

namespace {
// Just the addresses matter, as three distinct owners; the values are not used.
int ownerA, ownerB, ownerC;
}

TEST(Scheduler, UpdatesRunByPriorityThenSchedulingOrderAndQueuedFunctionsAfterThem) {
    Scheduler s;
    std::vector<std::string> trace;
    s.performInMainThread([&] { trace.push_back("f1"); });
    s.schedule(&ownerA, "a", [&](float) { trace.push_back("a"); });
    s.schedule(&ownerB, "b", [&](float) {
        trace.push_back("b");
        s.performInMainThread([&] { trace.push_back("f2"); });
    });
    // Priority -1 puts c ahead of the two updates scheduled before it with the default priority.
    s.schedule(
        &ownerC, "c", [&](float) { trace.push_back("c"); }, 0.f, false, -1);
    s.tick(0.1f);
    // f2 is posted while the updates run and still makes this tick, because the queue is emptied
    // after them. It comes behind f1, which was posted earlier.
    EXPECT_EQ(trace, (std::vector<std::string>{"c", "a", "b", "f1", "f2"}));
    EXPECT_EQ(s.ticks(), 1u);
}

TEST(Scheduler, IntervalsGatherFrameTime) {
    struct Case {
        float interval;
        float dt;
        int frames;
        int calls;
        float passed;
    };
    // With an interval of 0.3 and frames of 0.25, the first frame is too short and the second
    // brings the sum to 0.5, which is passed on whole before the count restarts at zero: three
    // calls in six frames. The last two rows bound the tolerance: 0.0155 is accepted for 1/60
    // (about 0.0167), but 0.010 has to wait for a second frame.
    const Case cases[] = {
        {0.f, 0.25f, 5, 5, 0.25f},                  // every frame, with the frame time
        {-1.f, 0.25f, 3, 3, 0.25f},                 // negative = every frame
        {0.5f, 0.25f, 8, 4, 0.5f},                  // every second frame
        {0.75f, 0.25f, 9, 3, 0.75f},                // every third frame
        {0.3f, 0.25f, 6, 3, 0.5f},                  // overshoot: reported in full, count restarts
        {1.f / 60.f, 1.f / 60.f, 7, 7, 1.f / 60.f}, // the game's root update at 60 fps
        {1.f / 60.f, 0.0155f, 4, 4, 0.0155f},       // frames a little early still count
        {1.f / 60.f, 0.010f, 4, 2, 0.020f},         // frames much faster than the interval do not
    };
    for (const auto& c : cases) {
        Scheduler s;
        int calls = 0;
        float last = 0.f;
        s.schedule(
            &ownerA, "u",
            [&](float dt) {
                ++calls;
                last = dt;
            },
            c.interval);
        for (int i = 0; i < c.frames; ++i)
            s.tick(c.dt);
        EXPECT_EQ(calls, c.calls) << "interval " << c.interval;
        EXPECT_FLOAT_EQ(last, c.passed) << "interval " << c.interval;
    }
}

TEST(Scheduler, UnscheduledDuringATickIsNotCalledLaterInThatTick) {
    Scheduler s;
    std::vector<std::string> trace;
    // This update runs first, so b is removed before its turn in the same tick. Removing itself
    // must not disturb the walk over the updates still to come, so c runs in both ticks.
    s.schedule(&ownerA, "a", [&](float) {
        trace.push_back("a");
        s.unschedule(&ownerB, "b");
        s.unschedule(&ownerA, "a"); // itself, while running
    });
    s.schedule(&ownerB, "b", [&](float) { trace.push_back("b"); });
    s.schedule(&ownerC, "c", [&](float) { trace.push_back("c"); });
    s.tick(0.1f);
    s.tick(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c", "c"}));
    EXPECT_FALSE(s.isScheduled(&ownerA, "a"));
    EXPECT_FALSE(s.isScheduled(&ownerB, "b"));
}

TEST(Scheduler, ScheduledDuringATickStartsWithTheNextTick) {
    Scheduler s;
    int late = 0;
    s.schedule(&ownerA, "a", [&](float) {
        // This callback runs in both ticks. Without the check it would replace b in the second one
        // before b had its turn.
        if (!s.isScheduled(&ownerB, "b")) s.schedule(&ownerB, "b", [&](float) { ++late; });
    });
    s.tick(0.1f);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(s.isScheduled(&ownerB, "b"));
    s.tick(0.1f);
    EXPECT_EQ(late, 1);
}

TEST(Scheduler, ReschedulingItselfFromInsideItsOwnCallReplacesItSafely) {
    Scheduler s;
    std::vector<int> trace;
    std::string big(100, 'x'); // a capture large enough to live on the heap
    // The string is captured by copy and so belongs to the running function. Reading it after the
    // replacement fails if the scheduler destroys the old function while it is still running.
    s.schedule(&ownerA, "u", [&, big](float) {
        trace.push_back(1);
        s.schedule(&ownerA, "u", [&](float) { trace.push_back(2); });
        trace.push_back(static_cast<int>(big.size())); // the old capture is still alive
    });
    s.tick(0.1f);
    s.tick(0.1f);
    EXPECT_EQ(trace, (std::vector<int>{1, 100, 2}));
}

TEST(Scheduler, PausedTargetsNeitherRunNorGatherTime) {
    Scheduler s;
    int calls = 0;
    s.schedule(
        &ownerA, "u", [&](float) { ++calls; }, 0.5f);
    s.tick(0.25f);
    s.pauseTarget(&ownerA);
    EXPECT_TRUE(s.isTargetPaused(&ownerA));
    // Ten ticks add up to 2.5 seconds, five times the interval, so time gathered during the pause
    // would show up as a call.
    for (int i = 0; i < 10; ++i)
        s.tick(0.25f);
    EXPECT_EQ(calls, 0);
    s.resumeTarget(&ownerA);
    s.tick(0.25f);
    EXPECT_EQ(calls, 1); // 0.25 before the pause + 0.25 after
    int startPaused = 0;
    // The last argument schedules the update already paused, so it stays silent until its owner is
    // resumed.
    s.schedule(
        &ownerB, "u", [&](float) { ++startPaused; }, 0.f, true);
    s.tick(0.25f);
    EXPECT_EQ(startPaused, 0);
}

TEST(Scheduler, ScheduleOnceFiresOnceAfterItsDelay) {
    struct Case {
        float delay;
        int firesOnFrame;
    };
    // A delay is rounded up to whole frames of 0.25: 0.5 fires on the second and 1.0 on the
    // fourth. A delay of zero still waits for the first tick.
    const Case cases[] = {{0.f, 1}, {0.25f, 1}, {0.5f, 2}, {1.f, 4}};
    for (const auto& c : cases) {
        Scheduler s;
        std::vector<int> frames;
        // ticks() does not yet count the tick in progress, hence the + 1 to get the number of the
        // current frame.
        s.scheduleOnce(
            &ownerA, "once", [&](float) { frames.push_back(static_cast<int>(s.ticks()) + 1); }, c.delay);
        // Eight ticks go well past the longest delay, so a second firing would be recorded too.
        for (int i = 0; i < 8; ++i)
            s.tick(0.25f);
        EXPECT_EQ(frames, std::vector<int>{c.firesOnFrame}) << "delay " << c.delay;
        EXPECT_FALSE(s.isScheduled(&ownerA, "once"));
    }
}

TEST(Scheduler, UnscheduleAllDropsEveryUpdateOfTheOwnerOnly) {
    Scheduler s;
    int a = 0, b = 0;
    s.schedule(&ownerA, "x", [&](float) { ++a; });
    s.schedule(&ownerA, "y", [&](float) { ++a; });
    // The same name under another owner is a separate update and has to survive.
    s.schedule(&ownerB, "x", [&](float) { ++b; });
    s.unscheduleAll(&ownerA);
    s.tick(0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Scheduler, TimeScaleMultipliesTheFrameTime) {
    struct Case {
        float scale;
        float expected;
    };
    // A negative scale acts like zero, so time stands still and does not run backwards.
    const Case cases[] = {{1.f, 0.25f}, {2.f, 0.5f}, {0.5f, 0.125f}, {0.f, 0.f}, {-3.f, 0.f}};
    for (const auto& c : cases) {
        Scheduler s;
        // Starts at a value no case expects, so that a callback that was not called cannot pass
        // for a frame time of zero.
        float seen = -1.f;
        s.setTimeScale(c.scale);
        s.schedule(&ownerA, "u", [&](float dt) { seen = dt; });
        s.tick(0.25f);
        EXPECT_FLOAT_EQ(seen, c.expected) << "scale " << c.scale;
    }
}

TEST(Scheduler, FunctionsPostedFromOtherThreadsRunOnTheTickingThreadInPostingOrder) {
    Scheduler s;
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> perThread(kThreads);
    std::vector<std::thread> threads;
    std::vector<std::thread::id> ranOn;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                s.performInMainThread([&, t, i] {
                    // Neither vector has a lock: the posting threads just queue this function, and
                    // it runs later on the one thread that ticks.
                    perThread[t].push_back(i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    // Joining first makes sure that all 4 * 200 = 800 functions are queued before they are
    // counted.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(s.pendingFunctions(), size_t(kThreads * kEach));
    s.tick(0.f);
    EXPECT_EQ(s.pendingFunctions(), 0u);
    // Order is promised within each posting thread; how the threads mix is left open, so each one
    // is checked by itself.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(perThread[t].size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(perThread[t][i], i);
    }
    for (auto id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Scheduler, AFunctionPostedByAQueuedFunctionWaitsForTheNextTick) {
    Scheduler s;
    int second = 0;
    // Unlike a function posted by an update, one posted while the queue is being emptied is put
    // off, so a function that keeps posting itself cannot hold up a tick for ever.
    s.performInMainThread([&] { s.performInMainThread([&] { ++second; }); });
    s.tick(0.f);
    EXPECT_EQ(second, 0);
    s.tick(0.f);
    EXPECT_EQ(second, 1);
}

TEST(Scheduler, ClearDropsUpdatesAndQueuedFunctions) {
    Scheduler s;
    int calls = 0;
    s.schedule(&ownerA, "u", [&](float) { ++calls; });
    s.performInMainThread([&] { ++calls; });
    s.clear();
    s.tick(0.1f);
    EXPECT_EQ(calls, 0);
}
