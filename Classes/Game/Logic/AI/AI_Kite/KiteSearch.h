#pragma once
// Kite's search: negamax alpha-beta in which every node deepens itself iteratively,
// with delayed-loss scores, a check extension, lazy legality (capturing the king scores
// +10000), a null move, killers and repetition scoring. No transposition table.
#include <cstdint>

namespace kite {

inline constexpr int kRootDepth = 1000;
inline constexpr int kInfinity = 10000;
// Score of a node reached after the game was stopped.
inline constexpr int kStopped = -100000;
// The last move given to a null-move child: from and to the point (0, 3), which lies on
// no line, diagonal or horse jump through a palace point.
inline constexpr int kDummyMove = (60 << 8) | 60;

// The score of the side to move (`stm` ^ 48 on entry). `lastMove` is the move that led
// here; `flag` > 0 for a principal move, 0 for other ordered moves, -1 after ordering;
// depth 1000 marks the root, which leaves its choice in `gameMove`.
// Once a stop is requested, or the root has spent its move limit `tlim2`, every node
// returns at once and the root keeps the best move found so far.
int Search(int alpha, int beta, int lastMove, int flag, int depth);
// Makes a running search stop (any thread); BeginSearch forgets the request.
void RequestStop();
// Called before a root search: no stop requested, nothing aborted.
void BeginSearch();

// How a non-capture that leads to the position with `newKey` ends by repetition, seen
// from the node whose side to move makes it (with that node's reversible-ply count and
// in-check flag, before the move is pushed): kNoRepetition, 0 for a draw, -10000 when
// the mover has given check with every move of the cycle and +10000 when only the other
// side has (perpetual check loses).
inline constexpr int kNoRepetition = 1;
int RepetitionVerdict(uint32_t newKey, int reversiblePlies, int inCheck);

} // namespace kite
