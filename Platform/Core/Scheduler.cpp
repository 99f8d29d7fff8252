/*
 * Keeps updates sorted by priority and scheduling order, and runs the due ones on each tick. While
 * a tick walks the list, entries are only flagged as removed and new ones wait in a second list,
 * so the running entry never moves. After the walk the flagged entries are erased, the waiting
 * ones merged, and the functions posted from other threads run. Only that function queue is behind
 * the mutex.
 */
#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {
// Frame times jitter around the frame interval; without this slack an update whose
// interval is the frame interval would skip a frame whenever one came a little early.
constexpr float kIntervalSlack = 0.002f;
} // namespace

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::schedule(const void* owner, const std::string& key, Update fn, float interval, bool paused,
                         int priority) {
    add(Entry{owner, key, std::move(fn), interval, 0.f, priority, 0, paused, false, false});
}

void Scheduler::scheduleOnce(const void* owner, const std::string& key, Update fn, float delay) {
    add(Entry{owner, key, std::move(fn), delay, 0.f, 0, 0, false, true, false});
}

void Scheduler::add(Entry entry) {
    // An empty function is ignored before the lookup, so an existing entry with the same key stays
    // scheduled.
    if (!entry.fn) return;
    // A replacement takes a new order number, so it runs after the entries of equal priority
    // already there.
    entry.order = order_++;
    // An existing entry is retired rather than overwritten: it may be the one running.
    if (Entry* old = find(entry.owner, entry.key)) old->removed = true;
    // Entries still waiting for the merge are not running and can be erased at once; the last one
    // scheduled under a key wins.
    added_.erase(std::remove_if(added_.begin(), added_.end(),
                                [&](const Entry& e) { return e.owner == entry.owner && e.key == entry.key; }),
                 added_.end());
    if (ticking_) {
        added_.push_back(std::move(entry));
    } else {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
            entries_.end());
        insertSorted(std::move(entry));
    }
}

void Scheduler::insertSorted(Entry entry) {
    // With priorities 0, 0, 10 in the list, a new entry of priority 0 goes third: its order number
    // is higher than those of its equals.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    entries_.insert(pos, std::move(entry));
}

Scheduler::Entry* Scheduler::find(const void* owner, const std::string& key) {
    for (auto& e : entries_)
        if (!e.removed && e.owner == owner && e.key == key) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const void* owner, const std::string& key) const {
    for (const auto& e : entries_)
        if (!e.removed && e.owner == owner && e.key == key) return &e;
    return nullptr;
}

void Scheduler::unschedule(const void* owner, const std::string& key) {
    if (Entry* e = find(owner, key)) e->removed = true;
    added_.erase(std::remove_if(added_.begin(), added_.end(),
                                [&](const Entry& e) { return e.owner == owner && e.key == key; }),
                 added_.end());
}

void Scheduler::unscheduleAll(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.removed = true;
    added_.erase(
        std::remove_if(added_.begin(), added_.end(), [&](const Entry& e) { return e.owner == owner; }),
        added_.end());
}

bool Scheduler::isScheduled(const void* owner, const std::string& key) const {
    if (find(owner, key)) return true;
    return std::any_of(added_.begin(), added_.end(),
                       [&](const Entry& e) { return e.owner == owner && e.key == key; });
}

void Scheduler::pauseTarget(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.paused = true;
    for (auto& e : added_)
        if (e.owner == owner) e.paused = true;
}

void Scheduler::resumeTarget(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.paused = false;
    for (auto& e : added_)
        if (e.owner == owner) e.paused = false;
}

// The owner's first live entry answers for all of its updates; an owner with none counts as not
// paused.
bool Scheduler::isTargetPaused(const void* owner) const {
    for (const auto& e : entries_)
        if (!e.removed && e.owner == owner) return e.paused;
    for (const auto& e : added_)
        if (e.owner == owner) return e.paused;
    return false;
}

void Scheduler::setTimeScale(float scale) {
    timeScale_ = scale > 0.f ? scale : 0.f;
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.push_back(std::move(fn));
}

size_t Scheduler::pendingFunctions() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queued_.size();
}

void Scheduler::tick(float dt) {
    const float scaled = (dt > 0.f ? dt : 0.f) * timeScale_;
    ticking_ = true;
    // Index loop: calls may retire entries (flag only) but never move them.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.paused) continue;
        // A one-shot with no delay does not take this path: it goes on below, where it is flagged
        // and so runs only once.
        if (e.interval <= 0.f && !e.once) {
            e.fn(scaled);
            continue;
        }
        e.elapsed += scaled;
        // For an interval of 0.0167 s, a 0.015 s frame is enough (0.017 with the slack), but a
        // 0.014 s frame waits for the next one.
        if (e.elapsed + kIntervalSlack < e.interval) continue;
        const float passed = e.elapsed;
        // The count restarts from zero and the excess is not carried over; the function receives
        // the full time gathered instead.
        e.elapsed = 0.f;
        // Flagged before the call, so inside its own function a one-shot already counts as
        // unscheduled and may schedule its key again.
        if (e.once) e.removed = true;
        e.fn(passed);
    }
    // From here on, scheduling goes straight into the main list, so the queued functions below see
    // the merged state.
    ticking_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    std::vector<Entry> added;
    added.swap(added_);
    for (auto& e : added)
        insertSorted(std::move(e));
    runQueuedFunctions();
    ++ticks_;
}

void Scheduler::runQueuedFunctions() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The batch is taken under the lock but run outside it, so a function can post another
        // without deadlocking.
        batch.swap(queued_);
    }
    for (auto& fn : batch)
        fn();
}

void Scheduler::clear() {
    for (auto& e : entries_)
        e.removed = true;
    // During a tick the list must stay in place under the loop; the flags stop the remaining
    // updates and the tick erases them at its end.
    if (!ticking_) entries_.clear();
    added_.clear();
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.clear();
}

} // namespace platform
