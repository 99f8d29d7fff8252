#pragma once
// A real-time scheduler of callbacks. Its clock `t` is the sum of the steps measured
// between ticks on the steady clock, each multiplied by `time_scale`; it runs on in
// the background, when no frames are ticked. Due callbacks are not run from inside
// tick(): a copy of each is handed to the poster (by default the main thread's queue
// of the frame scheduler), which runs them after the current frame, in posting order.
//
// Intervals first fire one period after registration; a tick that comes late fires
// an interval once and sets its next firing one period after the current time.
#include "Platform/Core/Scheduler.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename T> class AsyncTimer {
public:
    using Callback = std::function<void()>;
    // Steady clock reading in nanoseconds.
    using Clock = std::function<int64_t()>;
    using Poster = std::function<void(Callback)>;

    AsyncTimer()
        : clock_(steadyNanoseconds),
          poster_([](Callback cb) { platform::Scheduler::instance().performInMainThread(std::move(cb)); }) {
        start();
    }

    // Replacements for the steady clock and the main-thread queue (tests); call start()
    // after changing the clock.
    void setClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(steadyNanoseconds); }
    void setPoster(Poster poster) { poster_ = std::move(poster); }

    void start() {
        previous_ = clock_();
        ticks_ = 0;
        dt_ = 0;
        t_ = 0;
        intervals_.clear();
        timeouts_.clear();
        added_.clear();
    }

    void tick() {
        const int64_t now = clock_();
        dt_ = time_scale_ * static_cast<T>(now - previous_) / static_cast<T>(1e9);
        previous_ = now;
        t_ += dt_;
        for (auto& iv : intervals_) {
            if (iv.next > t_) continue;
            iv.next += iv.period;
            if (iv.next <= t_) iv.next = t_ + iv.period;
            poster_(iv.callback);
        }
        if (!timeouts_.empty() || !added_.empty()) {
            for (auto& a : added_)
                timeouts_.push_back(std::move(a));
            added_.clear();
            std::vector<Timeout> waiting;
            for (auto& to : timeouts_) {
                if (to.when <= t_)
                    poster_(to.callback);
                else
                    waiting.push_back(std::move(to));
            }
            timeouts_.swap(waiting);
        }
        ++ticks_;
    }

    void setTimeout(T seconds, Callback callback) {
        added_.push_back(Timeout{t_ + seconds, std::move(callback)});
    }
    void setInterval(T seconds, Callback callback) {
        intervals_.push_back(Interval{t_ + seconds, seconds, std::move(callback)});
    }

    T t() const { return t_; }
    T dt() const { return dt_; }
    uint64_t ticks() const { return ticks_; }
    T time_scale() const { return time_scale_; }
    T& time_scale() { return time_scale_; }
    size_t pendingTimeouts() const { return timeouts_.size() + added_.size(); }

private:
    struct Interval {
        T next;
        T period;
        Callback callback;
    };
    struct Timeout {
        T when;
        Callback callback;
    };

    static int64_t steadyNanoseconds() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    uint64_t ticks_ = 0;
    int64_t previous_ = 0;
    T dt_ = 0;
    T time_scale_ = 1;
    T t_ = 0;
    std::vector<Interval> intervals_;
    std::vector<Timeout> timeouts_;
    std::vector<Timeout> added_;
    Clock clock_;
    Poster poster_;
};
