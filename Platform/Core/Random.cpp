/*
 * Seeding and drawing share the C library's single lrand48 state.
 */
#include "Platform/Core/Random.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace platform {

void Random::seed(long value) {
    srand48(value);
}

void Random::seedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The process id separates processes that read the same clock value.
    seed(static_cast<long>(now) ^ (static_cast<long>(getpid()) << 16));
}

long Random::next() {
    return lrand48();
}

} // namespace platform
