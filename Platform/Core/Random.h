#pragma once
// The process's random numbers: the C library's lrand48 generator, which the game's
// Utils::random and the computer opponents' seeding also draw from.
namespace platform {

class Random {
public:
    // Seeds the shared generator (srand48).
    static void seed(long value);
    // Seeds it from the clock and the process id; called once at start-up.
    static void seedFromClock();
    // The next value of lrand48(): 0 to 2^31 - 1.
    static long next();
};

} // namespace platform
