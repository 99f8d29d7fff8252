#pragma once
// The game-level operations of the Kite engine: start-up, the game position, the
// moves of the game and their take-back, and the depth and clock settings.
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"

#include <string>

namespace kite {

// New repetition keys and the material table.
void InitEngine();
// The next InitGame runs InitEngine again.
void DeInitEngine();
// The standard start position, red to move; empty history; clock period restarted.
void InitGame();
// The iteration limit and the clock budget for that depth, with the period clock
// (MoveBudget 0) and the full search (Beginner 0).
void SetMaxDepth(int depth);

// Makes `gameMove` on the game position.
void MakeMove();
// Takes the last game move back; 0 when there is none.
int UnMakeMove();

// A move string ("b0c2") made on the game position without a legality test; a text
// that is not a file letter, a rank digit, a file letter and a rank digit is refused.
void OnOpponentMove(const std::string& text);
void OnOpponentUnMove();

// The move string of a move word ("b0c2").
std::string MoveText(int move);
// The move word of a move string, or -1 when the text is not a move string.
int ParseMove(const std::string& text);

// The game's repetition entries: pushed and popped with the game moves. When the stack
// would reach into the room kept for the search, its oldest entry is dropped.
void PushGameRepetition(uint32_t key, int inCheck);
void PopGameRepetition();

} // namespace kite
