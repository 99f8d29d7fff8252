#pragma once
// Per-frame updates and functions queued to the main thread.
//
// An update is keyed by an owner (any address, usually the object that schedules
// itself) and a name, so one owner may hold several updates and drop them all at
// once when it dies. `tick(dt)` is called once per frame on the main thread (by the
// Director, or by MainLoop in headless runs): it calls the due updates in priority
// order (lower first, then in scheduling order), then runs the functions posted with
// `performInMainThread`, in posting order. Functions posted while those run wait for
// the next tick.
//
// Only `performInMainThread` may be called from other threads; everything else is
// main-thread only. Updates scheduled during a tick start with the next tick; an
// update unscheduled during a tick is not called again, even later in that tick.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Scheduler {
public:
    using Update = std::function<void(float dt)>;

    // The scheduler that the frame loop of the process drives.
    static Scheduler& instance();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `fn` with the time since its previous call each time `interval` seconds
    // (scaled frame time, less 2 ms of slack for jitter) have gathered; an interval of 0
    // or less means every frame, with the frame time. Scheduling an (owner, key) that exists replaces its
    // function, interval and pause state and restarts its count.
    void schedule(const void* owner, const std::string& key, Update fn, float interval = 0.f,
                  bool paused = false, int priority = 0);
    // Calls `fn` once, after `delay` seconds of scaled frame time, then drops it.
    void scheduleOnce(const void* owner, const std::string& key, Update fn, float delay);
    void unschedule(const void* owner, const std::string& key);
    void unscheduleAll(const void* owner);
    bool isScheduled(const void* owner, const std::string& key) const;

    // A paused owner's updates keep their place but neither run nor gather time.
    void pauseTarget(const void* owner);
    void resumeTarget(const void* owner);
    bool isTargetPaused(const void* owner) const;

    // Multiplies the frame time handed to every update (1 at start; negative is taken as 0).
    void setTimeScale(float scale);
    float timeScale() const { return timeScale_; }

    // Thread-safe. Queues `fn` to run on the main thread after the current (or next) tick.
    void performInMainThread(std::function<void()> fn);
    // Number of queued functions not yet run (any thread).
    size_t pendingFunctions() const;

    // One frame: the due updates, then the queued functions.
    void tick(float dt);
    // Number of completed ticks.
    uint64_t ticks() const { return ticks_; }

    // Drops every update and every queued function (tests, shutdown).
    void clear();

private:
    struct Entry {
        const void* owner;
        std::string key;
        Update fn;
        float interval;
        float elapsed;
        int priority;
        uint64_t order;
        bool paused;
        bool once;
        bool removed;
    };

    void add(Entry entry);
    void insertSorted(Entry entry);
    Entry* find(const void* owner, const std::string& key);
    const Entry* find(const void* owner, const std::string& key) const;
    void runQueuedFunctions();

    std::vector<Entry> entries_;
    std::vector<Entry> added_; // scheduled during a tick, merged after it
    bool ticking_ = false;
    float timeScale_ = 1.f;
    uint64_t order_ = 0;
    uint64_t ticks_ = 0;

    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
};

} // namespace platform
