#pragma once
// Keeps the 256 move records of the position in bounds for games of any length.
//
// A search adds at most LIMIT_DEPTH records on top of the game's moves, so the moves of
// the game may use at most GAME_RECORD_LIMIT entries. When a game move goes past that,
// the oldest records (which matter for repetitions only; a capture ends every repetition
// walk long before) are moved to an archive, and entry 0 stays a sentinel that ends the
// walk. Take-backs bring archived records back, so every move of a game can be taken
// back, up to the archive's capacity (the oldest archived moves are forgotten beyond it).
#include "Classes/Game/Logic/AI/AI_Crane/CraneConstants.h"

namespace Crane {

struct PositionStruct;

inline constexpr int GAME_RECORD_LIMIT = MAX_MOVE_RECORDS - LIMIT_DEPTH - 2;
inline constexpr int RECORD_SHIFT = 64;
inline constexpr int ARCHIVE_SIZE = 4096;

// Forgets every archived record (a new game).
void ResetGameRecords();
// Makes a move of the game; false (and nothing made) when it is not legal.
bool PlayGameMove(PositionStruct& pos, int mv);
// Takes back the newest move of the game; false when there is none left.
bool TakeBackGameMove(PositionStruct& pos);
int ArchivedRecords();

} // namespace Crane
