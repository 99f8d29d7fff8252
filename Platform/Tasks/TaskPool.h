#pragma once
// Background tasks with completions handed back to the main thread.
//
// Tasks wait in one general-purpose queue and run on the pool's worker threads in
// queue order. When a task has ended (returned, or thrown: the exception is logged
// and goes no further) and what it captured is released, its completion, if any, is
// queued to the main thread through the scheduler and runs after that scheduler's
// next tick. `discardPending` drops the tasks not yet started, with their completions;
// a running task always finishes.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Scheduler;

class TaskPool {
public:
    using Task = std::function<void()>;

    // The pool of the process: two workers, completions on Scheduler::instance().
    static TaskPool& instance();

    TaskPool(size_t threads, Scheduler& mainThread);
    // Discards the waiting tasks and joins the workers (a running task is waited for).
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Thread-safe. Queues `task`; `completion` (may be empty) runs on the main thread.
    void enqueue(Task task, Task completion = {});
    // Thread-safe. Drops the tasks not yet started; returns how many were dropped.
    size_t discardPending();
    // Thread-safe. Blocks until the queue is empty and no task is running
    // (completions may still be waiting for the main thread).
    void waitIdle();

    size_t pendingTasks() const;
    size_t threadCount() const { return workers_.size(); }

private:
    struct Job {
        Task task;
        Task completion;
    };
    void workerLoop();

    Scheduler& mainThread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace platform
