#pragma once
// The Crane search: quiescence, full-width alpha-beta with null move and check
// extension, and the iterative-deepening root search with the opening book.
#include <cstdint>

namespace Crane {

struct PositionStruct;

struct SearchSettings {
    int maxDepth = 7;
    // Deepening stops after an iteration once this much time has gone by: with
    // `timeLimitMs` > 0 the milliseconds count, otherwise the whole seconds of the
    // elapsed time must exceed `searchTime`. The same limit also ends a search in the
    // middle of an iteration.
    int searchTime = 1;
    int timeLimitMs = 0;
    bool useBook = true;
};

extern SearchSettings g_settings;

// Nodes (full-width and quiescence calls) of the last SearchMain.
uint64_t SearchedNodes();
// Depth of the last iteration SearchMain completed (0 when it did not search).
int CompletedDepth();
// Score of that iteration for the side to move (0 when it did not search).
int LastScore();

// Chooses a move for the side to move of `pos` (which it leaves as it found it);
// returns 0 when there is no legal move. The search ends within about a millisecond of
// search once RequestStop is called or the time limit (`timeLimitMs`, else `searchTime`
// seconds) is reached, with the best move found so far.
int SearchMain(PositionStruct& pos);
// Ends a running SearchMain early; any thread may call it. A request made before the
// search begins is forgotten when it begins.
void RequestStop();

} // namespace Crane
