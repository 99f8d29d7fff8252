/*
 * Builds results, names the winner and words the outcome as one line. Sides are 0 for red and 1
 * for black throughout, so winner gives back the side that win was called with.
 */
#include "Classes/Game/Logic/GameResult.h"

namespace {

const char* reasonText(GameResult::Reason reason) {
    switch (reason) {
    case GameResult::Reason::Checkmate:
        return "checkmate";
    case GameResult::Reason::Stalemate:
        return "stalemate";
    case GameResult::Reason::PerpetualCheck:
        return "perpetual check";
    case GameResult::Reason::Repetition:
        return "repetition";
    case GameResult::Reason::Material:
        return "material";
    case GameResult::Reason::MoveLimit:
        return "move limit";
    case GameResult::Reason::Time:
        return "time";
    case GameResult::Reason::Resignation:
        return "resignation";
    case GameResult::Reason::Agreement:
        return "agreement";
    // None shares the final return; without a default label a compiler can warn when a new reason
    // is not handled.
    case GameResult::Reason::None:
        break;
    }
    return "none";
}

} // namespace

GameResult GameResult::win(int side, Reason why) {
    // Every side other than 0 counts as black, so callers must pass 0 or 1.
    return {side == 0 ? Outcome::RedWins : Outcome::BlackWins, why};
}

int GameResult::winner() const {
    return outcome == Outcome::RedWins ? 0 : outcome == Outcome::BlackWins ? 1 : -1;
}

std::string GameResult::text() const {
    switch (outcome) {
    // The reason is ignored while the game is still being played.
    case Outcome::Ongoing:
        return "ongoing";
    case Outcome::RedWins:
        return std::string("red wins: ") + reasonText(reason);
    case Outcome::BlackWins:
        return std::string("black wins: ") + reasonText(reason);
    // A draw leaves the switch for the last return, which gives "draw: repetition" for
    // Reason::Repetition.
    case Outcome::Draw:
        break;
    }
    return std::string("draw: ") + reasonText(reason);
}
