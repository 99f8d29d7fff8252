#pragma once
// The saved form of a dark-chess game (docs/dark-chess.md): four lines of text,
//
//   quorlin-dark 1
//   start xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r - 0
//   deal RHEAAEHRCCPPPPPphrcaeprpcpehpar
//   moves b2e2 h9g7=A
//
// the position the game started from, what its face-down pieces were then (one
// letter each, in cell order, upper case for red), and the moves since, each checked
// and replayed on reading.
#include "Classes/Game/Logic/DarkGame.h"

#include <string>
#include <string_view>

class DarkRecord {
public:
    static std::string write(const DarkGame& game);
    // Reads a saved game; false, with `game` unchanged and a reason in `error`, for a
    // text that is not one, or whose deal or moves do not fit its start.
    static bool read(std::string_view text, DarkGame& game, std::string& error);
};
