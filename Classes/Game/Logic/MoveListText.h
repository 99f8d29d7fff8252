#pragma once
// The moves of a game as a move list shows them: numbered in pairs, red's move then
// black's, each in a written notation.
#include "Classes/Game/Logic/GameRecord.h"
#include "Classes/Game/Logic/MoveNotation.h"

#include <string>
#include <vector>

namespace MoveListText {

struct Row {
    int number = 1;
    // Empty when that side has not moved in this pair; "..." for red's place when the
    // game began with black to move.
    std::string red;
    std::string black;
};

// The rows of the record's moves; they stop before a move that cannot be played.
std::vector<Row> rows(const GameRecord& record, MoveNotation::Style style);

} // namespace MoveListText
