#pragma once
// A chess clock for one side: a number of moves per period of seconds, plus an increment
// per move. With no period and no increment it never runs out.
#include <ctime>

namespace tern {

class TIMER {
public:
    void setupTimer(int moves, int seconds, int increment);
    void resetTimer();
    void startTimer();
    void stopTimer();
    // Always true without a period and an increment; otherwise true while the seconds since
    // startTimer are fewer than increment + (seconds left - 1) / moves left.
    bool haveTimeLeftForMove() const;
    // Books the time of the finished move and starts a new period when this one is used up.
    void moveMade();
    bool surpasedTime() const { return secondsLeft < 0; }
    long timeLeft() const;

private:
    static long now() { return static_cast<long>(std::time(nullptr)); }

    int movesPerPeriod = 0;
    int movesLeft = 0;
    long secondsPerPeriod = 0;
    long secondsLeft = 0;
    long increment = 0;
    long startTime = 0;
    long stopTime = 0;
};

} // namespace tern
