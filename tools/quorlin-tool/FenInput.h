#pragma once
// A FEN typed by a person. The rules' own reader is lenient (saved games rely on what it
// takes), so the commands check the text first and say what is wrong with it.
#include "Classes/Game/Logic/GameRule.h"

#include <string>

namespace tool {

// Sets `rule` to the position and returns the side to move (0 red, 1 black). Returns -1,
// with the reason in `error`, for an unknown piece letter, a rank of the wrong width or
// a count of ranks other than ten, a side letter other than r, w or b, a text the board
// cannot hold, a king missing or outside its palace, or a side to move that could take
// the other general (GameRule::positionProblem). The letters n and b are read as h and e.
int readTypedFen(const std::string& fen, GameRule& rule, std::string& error);

} // namespace tool
