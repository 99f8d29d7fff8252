// Crane engine micro-benchmarks: move generation, make/undo with the check test, and a
// fixed-depth search of the start position without the book.
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kMiddlegame = "1reak1e2/4a4/2h1c4/pCp1hR2p/4p1p2/2PH5/PR2P1r1P/4EC1cH/9/3AKAE2 b";

// Loads the FEN through the engine's own game state, so each call replaces the game held there;
// the caller gets its own copy to work on.
Crane::PositionStruct position(const char* fen) {
    uint8_t board[90];
    char side = 'w';
    AI_Crane::fenToBoard(fen, board, side);
    Crane::init_game(board, side);
    return Crane::position();
}

void BM_GenerateMoves(benchmark::State& state) {
    const Crane::PositionStruct pos = position(kMiddlegame);
    uint16_t moves[Crane::MAX_GEN_MOVES];
    for (auto _ : state)
        benchmark::DoNotOptimize(pos.GenerateMoves(moves, state.range(0) != 0));
}
BENCHMARK(BM_GenerateMoves)->Arg(0)->Arg(1);

// The move list is generated once, before timing. It stays valid because each accepted move is
// undone before the next is tried; the loop relies on a refused move leaving the position
// unchanged.
void BM_MakeUndoAll(benchmark::State& state) {
    Crane::PositionStruct pos = position(kMiddlegame);
    uint16_t moves[Crane::MAX_GEN_MOVES];
    const int count = pos.GenerateMoves(moves, false);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            if (pos.MakeMove(moves[i])) pos.UndoMakeMove();
    }
    // Refused moves count as items too, so the rate is per generated move.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeUndoAll);

void BM_SearchStartDepth(benchmark::State& state) {
    Log::setMuted(true);
    for (auto _ : state) {
        // Set-up is repeated inside the timed loop so that each search starts from the same state.
        Crane::init_game(nullptr, 'w');
        Crane::set_use_book(false);
        Crane::init_engine(static_cast<int>(state.range(0)));
        // High enough that the depth, not the clock, should end the search.
        Crane::set_search_time(3600);
        // Reseeding gives each iteration the same random sequence.
        srand48(1);
        Crane::generate_move();
        state.counters["nodes"] = static_cast<double>(Crane::searched_nodes());
    }
}
BENCHMARK(BM_SearchStartDepth)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace
