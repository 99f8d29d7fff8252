#pragma once
// A game record as xiangqi PGN text (docs/game-records.md): the Game, Event, Date, Red,
// Black and Result tags, FEN when the game did not begin at the start position with red
// to move, Format ("WXF" for WXF moves) and PlyCount (the moves written), the other
// tags, then the numbered moves and the result.
#include "Classes/Game/Logic/GameRecord.h"

#include <string>

namespace PgnWriter {

enum class MoveForm { Wxf, Coordinates };

// The text of the record. Should a move not be legal where it stands, it and the moves
// after it are left out (a record the game kept never has one).
std::string write(const GameRecord& record, MoveForm form);

} // namespace PgnWriter
