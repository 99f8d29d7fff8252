#pragma once
// Runs work on the calling thread under a watchdog: past the limit, `rescue` is called
// again and again until the work returns (a stop request to a search that did not end by
// itself), so a fault fails the test instead of hanging it. True when the work returned
// within the limit, without a rescue.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

inline bool finishesWithin(std::chrono::seconds limit, const std::function<void()>& work,
                           const std::function<void()>& rescue) {
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread watchdog([&] {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (!done) {
            rescued = true;
            rescue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    watchdog.join();
    return !rescued;
}

} // namespace testsupport
