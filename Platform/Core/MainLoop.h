#pragma once
// The frame loop for headless runs and tests. Each frame computes the frame time and
// hands it to the frame function (by default the scheduler's tick; the Director
// installs its own, which ticks the scheduler and draws).
//
// Two clocks: the fixed step (the null back end's) advances every frame by exactly
// the same dt and never waits, so `runFrames(n)` runs exactly n frames; the real-time
// clock paces frames to the frame interval and measures dt with the steady clock, at
// most kMaxFrameTime (a frame after a stall or a breakpoint is not seconds long).
// While paused (app in the background) frames do nothing, and the real-time clock
// does not count the paused time as frame time.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class Scheduler;

class MainLoop {
public:
    using FrameFunction = std::function<void(float dt)>;

    // The frame interval of the game: 1/60 s.
    static constexpr float kDefaultInterval = 1.f / 60.f;
    // The longest frame time the real-time clock hands on.
    static constexpr float kMaxFrameTime = 0.25f;

    explicit MainLoop(Scheduler& scheduler);

    // Fixed-step clock: every frame's dt is `dt` (the interval when 0 or less).
    void useFixedStep(float dt = 0.f);
    // Real-time clock: frames paced to the interval, dt measured.
    void useRealTime();
    bool isFixedStep() const { return fixedStep_; }

    void setInterval(float seconds);
    float interval() const { return interval_; }

    // Replaces what a frame does; an empty function restores the scheduler's tick.
    void setFrameFunction(FrameFunction fn);

    // One frame now (no waiting). Returns false when paused (nothing ran).
    bool step();
    // Exactly `n` frames (fewer if stop() is called during them). A stop asked for
    // before it does not shorten it.
    void runFrames(uint64_t n);
    // Frames until stop() is called from a frame or from another thread; a stop asked
    // for while no run() was going ends the next run() before its first frame.
    void run();
    // Thread-safe.
    void stop();

    // Background and foreground: no frames run while paused.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    uint64_t frames() const { return frames_; }

private:
    float nextDt();

    Scheduler& scheduler_;
    FrameFunction frameFn_;
    bool fixedStep_ = true;
    float fixedDt_ = kDefaultInterval;
    float interval_ = kDefaultInterval;
    bool paused_ = false;
    std::atomic<bool> stopRequested_{false};
    bool haveLast_ = false;
    std::chrono::steady_clock::time_point last_{};
    uint64_t frames_ = 0;
};

} // namespace platform
