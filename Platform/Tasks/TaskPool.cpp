/*
 * Runs queued jobs on a fixed set of worker threads and hands their completions to the scheduler
 * for the main thread. The queue, the running count and the stop flag are shared under one mutex.
 * One condition variable wakes workers for jobs or shutdown, the other wakes callers waiting for
 * the pool to fall idle.
 */
#include "Platform/Tasks/TaskPool.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"

#include <exception>
#include <utility>

namespace platform {

TaskPool& TaskPool::instance() {
    static TaskPool pool(2, Scheduler::instance());
    return pool;
}

TaskPool::TaskPool(size_t threads, Scheduler& mainThread) : mainThread_(mainThread) {
    // With no worker, queued tasks would wait for ever and waitIdle would block.
    if (threads == 0) threads = 1;
    workers_.reserve(threads);
    for (size_t i = 0; i < threads; ++i)
        workers_.emplace_back([this] { workerLoop(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_)
        w.join();
}

void TaskPool::enqueue(Task task, Task completion) {
    if (!task) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        queue_.push_back(Job{std::move(task), std::move(completion)});
    }
    wake_.notify_one();
}

size_t TaskPool::discardPending() {
    // Declared outside the locked block, so the dropped closures are destroyed after the mutex is
    // released.
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(queue_);
    }
    // Emptying the queue can be what a waitIdle caller was waiting for when nothing is running.
    idle_.notify_all();
    return dropped.size();
}

void TaskPool::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

size_t TaskPool::pendingTasks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void TaskPool::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Raised under the same lock as the pop, so waitIdle cannot see an empty queue and a
            // zero count while this job is in hand.
            ++running_;
        }
        try {
            job.task();
        } catch (const std::exception& e) {
            PLOG("background task failed: %s", e.what());
        } catch (...) {
            PLOG("background task failed");
        }
        // What the task holds goes with it, before its completion is queued and before the
        // pool counts it ended: an owner told the task is over may start the next at once.
        job.task = nullptr;
        // Queued before the count drops, so once waitIdle returns the completions are already with
        // the scheduler.
        if (job.completion) mainThread_.performInMainThread(std::move(job.completion));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

} // namespace platform
