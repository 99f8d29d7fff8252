#include "Platform/Core/MainLoop.h"

#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace platform {

MainLoop::MainLoop(Scheduler& scheduler) : scheduler_(scheduler) {}

void MainLoop::useFixedStep(float dt) {
    fixedStep_ = true;
    fixedDt_ = dt > 0.f ? dt : interval_;
}

void MainLoop::useRealTime() {
    fixedStep_ = false;
    haveLast_ = false;
}

void MainLoop::setInterval(float seconds) {
    if (seconds > 0.f) interval_ = seconds;
}

void MainLoop::setFrameFunction(FrameFunction fn) {
    frameFn_ = std::move(fn);
}

float MainLoop::nextDt() {
    if (fixedStep_) return fixedDt_;
    const auto now = std::chrono::steady_clock::now();
    float dt = interval_;
    if (haveLast_) dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    haveLast_ = true;
    return std::min(dt, kMaxFrameTime);
}

bool MainLoop::step() {
    if (paused_) return false;
    const float dt = nextDt();
    if (frameFn_)
        frameFn_(dt);
    else
        scheduler_.tick(dt);
    ++frames_;
    return true;
}

void MainLoop::runFrames(uint64_t n) {
    // A scripted run counts its own frames: a stop left over from an earlier run does
    // not cut it short, and one asked for during it ends only it.
    stopRequested_ = false;
    for (uint64_t i = 0; i < n && !stopRequested_; ++i)
        step();
    stopRequested_ = false;
}

void MainLoop::run() {
    // A stop asked for before run() (say, from another thread while the loop was being
    // set up) ends this run at once; each stop ends one run and is then used up, so the
    // loop can be run again.
    auto next = std::chrono::steady_clock::now();
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(interval_));
    while (!stopRequested_.exchange(false)) {
        step();
        if (fixedStep_ || paused_) {
            // A paused loop still must not spin at full speed.
            if (paused_) std::this_thread::sleep_for(period);
            continue;
        }
        next += period;
        const auto now = std::chrono::steady_clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }
}

void MainLoop::stop() {
    stopRequested_ = true;
}

void MainLoop::pause() {
    paused_ = true;
}

void MainLoop::resume() {
    paused_ = false;
    // The time spent in the background is not frame time.
    haveLast_ = false;
}

} // namespace platform
