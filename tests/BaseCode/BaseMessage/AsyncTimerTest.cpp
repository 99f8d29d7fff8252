/*
 * Runs the timer on a clock the tests move by hand, with its callbacks posted to a local scheduler
 * that stands for the main thread. A tick reads the clock, adds the scaled step to the timer's own
 * time and posts what has come due; the callbacks run only when the scheduler ticks afterwards.
 * The last test checks the same path through a message queue that owns a timer.
 */
#include "BaseCode/BaseMessage/AsyncTimer.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "Platform/Core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A timer on a hand-driven clock whose callbacks go to a local main-thread queue.
struct FakeTimer {
    // Both lambdas keep a pointer to this object, so a FakeTimer must not be copied or moved.
    // Clock and poster are in place before start.
    FakeTimer() {
        timer.setClock([this] { return nanos; });
        timer.setPoster(
            [this](AsyncTimer<double>::Callback cb) { mainThread.performInMainThread(std::move(cb)); });
        timer.start();
    }
    // Advances the clock, ticks the timer, then runs the frame (and the posted callbacks).
    void tickAfter(double seconds) {
        nanos += static_cast<int64_t>(seconds * 1e9);
        timer.tick();
        mainThread.tick(0.f);
    }
    // A start other than zero: a timer that took the clock's raw value as elapsed time would be
    // five seconds ahead.
    int64_t nanos = 5'000'000'000;
    AsyncTimer<double> timer;
    platform::Scheduler mainThread;
};

} // namespace

TEST(AsyncTimer, TimeoutsFireOnTheFirstTickAtOrAfterTheirTime) {
    struct Case {
        double timeout;
        double scale;
        std::vector<double> steps;
        int firesOnTick;
    };
    // With scale 2 a step of 0.25 counts as 0.5, so a timeout of 1.0 is reached on tick 2. The
    // zero timeout still waits for a tick.
    const Case cases[] = {
        {1.0, 1.0, {0.5, 0.25, 0.25, 0.5}, 3},
        {1.0, 2.0, {0.25, 0.25, 0.25}, 2}, // twice as fast: half the real time
        {1.0, 0.5, {0.5, 0.5, 0.5, 0.5}, 4},
        {2.0, 1.0, {30.0}, 1}, // time passed in the background still counts
        {0.0, 1.0, {0.0}, 1},
    };
    for (const auto& c : cases) {
        FakeTimer f;
        f.timer.time_scale() = c.scale;
        int firedAt = -1;
        int tick = 0;
        f.timer.setTimeout(c.timeout, [&] { firedAt = tick; });
        for (double s : c.steps) {
            ++tick;
            f.tickAfter(s);
        }
        EXPECT_EQ(firedAt, c.firesOnTick) << "timeout " << c.timeout << " scale " << c.scale;
        EXPECT_EQ(f.timer.pendingTimeouts(), 0u);
    }
}

TEST(AsyncTimer, CallbacksAreNotRunInsideTickButAfterItInRegistrationOrder) {
    FakeTimer f;
    std::vector<std::string> order;
    f.timer.setTimeout(0.5, [&] { order.push_back("late"); });
    f.timer.setTimeout(0.2, [&] { order.push_back("early"); });
    f.timer.setTimeout(0.9, [&] { order.push_back("later still"); });
    f.nanos += 600'000'000;
    // At 0.6 s the timeouts of 0.5 and 0.2 are due and 0.9 is not, hence two posted functions.
    // They run in the order they were set, not by due time.
    f.timer.tick();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(f.mainThread.pendingFunctions(), 2u);
    f.mainThread.tick(0.f);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "early"}));
}

TEST(AsyncTimer, ClockIsTheSumOfScaledStepsAndStartResetsIt) {
    FakeTimer f;
    f.tickAfter(0.5);
    f.timer.time_scale() = 3.0;
    f.tickAfter(0.5);
    // 0.5 × 1 + 0.5 × 3 = 2.0. A new scale affects later steps only, and dt is the last scaled
    // step.
    EXPECT_DOUBLE_EQ(f.timer.t(), 2.0);
    EXPECT_DOUBLE_EQ(f.timer.dt(), 1.5);
    EXPECT_EQ(f.timer.ticks(), 2u);
    int fired = 0;
    f.timer.setTimeout(10.0, [&] { ++fired; });
    f.timer.start();
    EXPECT_DOUBLE_EQ(f.timer.t(), 0.0);
    EXPECT_EQ(f.timer.pendingTimeouts(), 0u);
    // Well past the ten seconds, so a timeout that survived start would fire here.
    f.tickAfter(20.0);
    EXPECT_EQ(fired, 0);
}

TEST(AsyncTimer, IntervalsRepeatAndFireOnceAfterALateTick) {
    FakeTimer f;
    std::vector<double> firedAt;
    // After a late firing the next one is due a full interval later, 6.5 + 1 = 7.5, and missed
    // firings are not made up.
    f.timer.setInterval(1.0, [&] { firedAt.push_back(f.timer.t()); });
    for (int i = 0; i < 6; ++i)
        f.tickAfter(0.5); // t = 0.5 ... 3.0
    f.tickAfter(3.5);     // t = 6.5: late, one firing
    f.tickAfter(0.5);     // t = 7.0: not due (next is 7.5)
    f.tickAfter(0.5);     // t = 7.5
    EXPECT_EQ(firedAt, (std::vector<double>{1.0, 2.0, 3.0, 6.5, 7.5}));
}

TEST(AsyncTimer, HandlerMessageTimeoutsRunOnTheMainThreadQueue) {
    auto q = HandlerMessage::create(nullptr);
    int64_t nanos = 0;
    platform::Scheduler mainThread;
    q->timer().setClock([&] { return nanos; });
    q->timer().setPoster(
        [&](AsyncTimer<double>::Callback cb) { mainThread.performInMainThread(std::move(cb)); });
    q->timer().start();
    int fired = 0;
    q->setTimeout([&] { ++fired; }, 1.0);
    q->addMessage(1, {}, 5.f); // frame time: unaffected by the real clock
    nanos += 999'000'000;
    q->update(0.f);
    mainThread.tick(0.f);
    EXPECT_EQ(fired, 0);
    nanos += 1'000'000;
    q->update(0.f);
    mainThread.tick(0.f);
    EXPECT_EQ(fired, 1);
    // Both updates passed a frame time of 0, so the message's five seconds have not moved and it
    // still heads the queue.
    EXPECT_EQ(q->getCurMsgId(), 1);
}
