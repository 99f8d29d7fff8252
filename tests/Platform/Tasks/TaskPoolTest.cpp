#include "Platform/Tasks/TaskPool.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::Scheduler;
using platform::TaskPool;

TEST(TaskPool, CompletionRunsOnTheMainThreadAfterTheNextTick) {
    // Declared before the pool, and so destroyed after it: the pool refers to the scheduler for
    // its whole life.
    Scheduler s;
    TaskPool pool(2, s);
    std::thread::id workedOn, completedOn;
    int result = 0;
    bool completed = false;
    pool.enqueue(
        [&] {
            workedOn = std::this_thread::get_id();
            result = 6 * 7;
        },
        [&] {
            completedOn = std::this_thread::get_id();
            completed = true;
        });
    pool.waitIdle();
    EXPECT_FALSE(completed); // nothing runs before the main thread ticks
    s.tick(0.f);
    ASSERT_TRUE(completed);
    EXPECT_EQ(result, 42);
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
}

TEST(TaskPool, DiscardPendingDropsOnlyTheTasksNotYetStarted) {
    Scheduler s;
    TaskPool pool(1, s);
    std::promise<void> started, release;
    // The first task blocks on this gate and occupies the only worker, so whatever is queued after
    // it cannot start.
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> ran{0};
    int completions = 0;
    pool.enqueue(
        [&] {
            started.set_value();
            gate.wait();
            ++ran;
        },
        [&] { ++completions; });
    // Without this wait the first task might still be in the queue, and the counts below could be
    // 6 instead of 5.
    started.get_future().wait();
    for (int i = 0; i < 5; ++i)
        pool.enqueue([&] { ++ran; }, [&] { ++completions; });
    EXPECT_EQ(pool.pendingTasks(), 5u);
    // Returns how many tasks were dropped. Their completions go with them, which is why a single
    // completion is counted at the end.
    EXPECT_EQ(pool.discardPending(), 5u);
    release.set_value();
    pool.waitIdle();
    s.tick(0.f);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(completions, 1);
}

TEST(TaskPool, ATaskThatThrowsIsContainedAndItsCompletionStillRuns) {
    Scheduler s;
    TaskPool pool(1, s);
    // Muted until waitIdle() returns, so anything logged about the deliberate exception stays out
    // of the test output.
    platform::LogOutput::setMuted(true);
    bool completed = false;
    std::atomic<bool> next{false};
    pool.enqueue([] { throw std::runtime_error("boom"); }, [&] { completed = true; });
    pool.enqueue([&] { next = true; });
    pool.waitIdle();
    platform::LogOutput::setMuted(false);
    s.tick(0.f);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(next.load()); // the worker survived
}

TEST(TaskPool, TasksOfOneWorkerRunInQueueOrderAndCompletionsArriveInThatOrder) {
    Scheduler s;
    TaskPool pool(1, s);
    // Plain vectors are enough: the single worker alone appends to ran, and done grows on this
    // thread during the tick. A second worker would make the appends to ran a data race.
    std::vector<int> ran, done;
    for (int i = 0; i < 20; ++i)
        pool.enqueue([&ran, i] { ran.push_back(i); }, [&done, i] { done.push_back(i); });
    pool.waitIdle();
    s.tick(0.f);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(i);
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(done, expected);
}

TEST(TaskPool, DestroyingThePoolDropsWaitingTasksAndWaitsForTheRunningOne) {
    Scheduler s;
    std::atomic<int> ran{0};
    std::promise<void> started, release;
    std::shared_future<void> gate = release.get_future().share();
    std::thread releaser;
    {
        TaskPool pool(1, s);
        pool.enqueue([&] {
            started.set_value();
            gate.wait();
            ++ran;
        });
        // Each waiting task would add 10, so the final 1 shows that none of them ran and that the
        // running one finished.
        for (int i = 0; i < 3; ++i)
            pool.enqueue([&] { ran += 10; });
        started.get_future().wait();
        // Let the running task end only once the destructor has emptied the queue.
        releaser = std::thread([&pool, &release] {
            // The worker is held at the gate, so the count can reach zero only through the
            // destructor. Polling the pool during its destruction works because the destructor
            // waits for that held task; once the promise is set, this thread no longer touches the
            // pool.
            while (pool.pendingTasks() != 0)
                std::this_thread::yield();
            release.set_value();
        });
    }
    releaser.join();
    EXPECT_EQ(ran.load(), 1);
}

// An owner that learns a task is over (its completion, or waitIdle) may start the next
// one at once: what the task captured must be gone by then, not released later by the
// worker (a guard released late would mark the next task's work as ended).
TEST(TaskPool, WhatATaskCapturedIsReleasedBeforeItsCompletionAndBeforeTheIdleWait) {
    struct Held {
        explicit Held(std::atomic<bool>* flag) : released(flag) {}
        std::atomic<bool>* released;
        ~Held() {
            // A slow release: one the pool does not wait for is seen as not yet done.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            released->store(true);
        }
    };
    Scheduler s;
    TaskPool pool(1, s);
    std::atomic<bool> released{false};
    bool releasedAtCompletion = false;
    auto held = std::make_shared<Held>(&released);
    pool.enqueue([held] {}, [&] { releasedAtCompletion = released.load(); });
    held.reset();
    pool.waitIdle();
    EXPECT_TRUE(released.load());
    s.tick(0.f);
    EXPECT_TRUE(releasedAtCompletion);
}
