#pragma once
// Kite's clock and its move output: the thinking time of each computer move is budgeted
// from `TimeLeft` over `MovesLeft` moves, with `TimeInc` added per move.
#include <cstdint>
#include <string>

namespace kite {

// Milliseconds of a steady clock.
int64_t NowMs();
// Milliseconds since `Ticks`, the start of the current computer move.
int64_t ElapsedMs();

// Sets `tlim` (the time after which the root starts no new iteration) and `tlim2` (after
// which it stops within an iteration) from the clock, or from `MoveBudget` when set.
void SetTimeLimits();

// Searches for `Side` and makes the chosen move; returns it as a move string. When the
// search finds no legal move (or the game was stopped) the engine resigns: logs
// "resign", sets the game-over flag and returns its previous move text unchanged.
std::string GenerateNextMove();

} // namespace kite
