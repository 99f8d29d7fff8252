#pragma once
// The shipped winning line of a set position, from the text of "res/FENSolutions" (beside
// the list "res/FEN"; docs/set-positions.md), which the game reads through its file
// reader. A text that does not read, a position it has no line for, or a line that is not
// a mate from the position's FEN gives an empty line (length 0) and a log line: the hints
// then come from the mate prover alone and the goal is not shown.
#include "Classes/Game/Logic/SolutionList.h"

#include <string>

class SetPositionLines {
public:
    static constexpr const char* kFile = "res/FENSolutions";

    static SolutionList::Line lineOf(const std::string& fileText, int position, const std::string& fen);
};
