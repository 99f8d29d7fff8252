#pragma once
// One player of a ladder game, run in a process of its own because Kite and Crane keep
// their state process-wide: a boss (Kite through its adapter, as a new normal game
// plays it), the set positions' defender (Crane at its level), or one of two simple
// players: the random mover and the greedy player (takes the most valuable piece it
// can, else any move). It reads one command a line on standard input and answers on
// standard output:
//   human MOVE   the opponent's move (a move string), made on the player's position
//   go           answers "move MOVE MS" (the reply and its milliseconds) or "resign"
//   quit         ends the process
#include <string>

namespace ladder {

// "boss1" to "boss6", "crane", "random" or "greedy"; false for another name.
bool isPlayerName(const std::string& name);

// Plays as `name` until "quit" or the end of input; `seed` varies the simple players.
// Returns the process's exit status.
int runPlayer(const std::string& name, unsigned seed);

} // namespace ladder
