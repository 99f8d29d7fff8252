#pragma once
// One refereed ladder game: two player processes (LadderPlayer.h), an opening of a few
// plies given to both as the opponent's moves, then each reply checked against the
// legal moves of the rules before it is passed on. The side to move loses when it has
// no legal move, resigns, or answers with an illegal or unreadable move; the game is
// drawn by the rules' draw test, by a third occurrence of a position, or at the ply cap.
#include <string>
#include <vector>

namespace ladder {

struct GameSetup {
    std::string red;
    std::string black;
    std::vector<std::string> opening; // move strings, red first
    unsigned seed = 0;
    int maxPlies = 300;
};

struct GameResult {
    double redScore = 0.5; // 1 red won, 0 black won, 0.5 drawn
    int plies = 0;
    std::string reason;  // "mate", "resign", "illegal", "rules draw", "repetition", "ply cap", "error"
    std::string illegal; // the refused reply, when there was one
    std::vector<long long> redMs, blackMs; // the milliseconds of each reply
};

// Plays the game; `program` is the path of the ladder program, started as each player.
GameResult playGame(const std::string& program, const GameSetup& setup);

} // namespace ladder
