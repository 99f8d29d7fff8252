// GameRule::GenMove in the start position, and perft 4 from it (3290240 leaves).
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/GameRulePerft.h"

#include <benchmark/benchmark.h>

// The board is set up once before the timed loop, and GenMove(0) is called on that same position
// in each pass.
static void BM_GenMoveStartPosition(benchmark::State& state) {
    Log::setMuted(true);
    GameRule rule;
    rule.resetGameBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.GenMove(0));
    // Items are moves, not calls: 10 iterations count as 440 items. The 44 is a constant, so it
    // has to match the number of moves GenMove(0) gives here.
    state.SetItemsProcessed(state.iterations() * 44);
}
BENCHMARK(BM_GenMoveStartPosition);

static void BM_Perft4StartPosition(benchmark::State& state) {
    Log::setMuted(true);
    GameRule rule;
    rule.resetGameBoard();
    uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = GameRulePerft::count(rule, 0, 4);
        benchmark::DoNotOptimize(nodes);
    }
    // A wrong leaf count turns the run into an error, so a fast but incorrect generator can't pass
    // as a speed-up. The count compared is the one from the last iteration.
    if (nodes != 3290240) state.SkipWithError("perft 4 gave a wrong count");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes));
}
BENCHMARK(BM_Perft4StartPosition)->Unit(benchmark::kMillisecond);
