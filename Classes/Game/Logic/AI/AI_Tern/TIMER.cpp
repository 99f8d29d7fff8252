/*
 * Keeps one side's clock in whole seconds; startTimer and stopTimer must bracket the thinking
 * before moveMade books their difference.
 */
#include "Classes/Game/Logic/AI/AI_Tern/TIMER.h"

namespace tern {

void TIMER::setupTimer(int moves, int seconds, int inc) {
    movesPerPeriod = moves;
    movesLeft = moves;
    secondsPerPeriod = seconds;
    secondsLeft = seconds;
    increment = inc;
}

void TIMER::resetTimer() {
    movesLeft = movesPerPeriod;
    secondsLeft = secondsPerPeriod;
}

void TIMER::startTimer() {
    startTime = now();
}

void TIMER::stopTimer() {
    stopTime = now();
}

bool TIMER::haveTimeLeftForMove() const {
    if (secondsPerPeriod == 0 && increment == 0) return true;
    // A period without a move count shares its time as if one move were left.
    const long moves = movesLeft > 0 ? movesLeft : 1;
    // With 301 seconds, 5 moves and an increment of 2 the limit is 2 + 300 / 5 = 62.
    return now() - startTime < increment + (secondsLeft - 1) / moves;
}

void TIMER::moveMade() {
    secondsLeft += increment - (stopTime - startTime);
    // An overdrawn clock gets no new period, so surpasedTime keeps reporting it.
    if (secondsLeft < 0 || movesLeft != 1) {
        --movesLeft;
    } else {
        movesLeft = movesPerPeriod;
        secondsLeft = secondsPerPeriod;
    }
}

long TIMER::timeLeft() const {
    return secondsPerPeriod - (now() - startTime);
}

} // namespace tern
