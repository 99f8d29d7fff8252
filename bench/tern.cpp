// The Tern engine: the time of one move from the start position at each search depth
// ("searchPly" 2 to 6, default switches, no book), and perft of its move generator.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"

#include <benchmark/benchmark.h>

using namespace tern;

// Board, lawyer and engine are built once outside the timed loop, and each iteration searches
// again with the same engine. The loop reads the chosen move but does not play it on the board.
static void TernMoveFromStart(benchmark::State& state) {
    Log::setMuted(true);
    // These defaults are static and shared, so they are set before the engine is built and stay
    // changed after this benchmark returns.
    Options::_defaultOptions.setValue("useOpeningBook", "off");
    Options::_defaultOptions.setValue("searchPly", std::to_string(state.range(0)));
    Board board;
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    uint64_t nodes = 0;
    for (auto _ : state) {
        engine.think();
        benchmark::DoNotOptimize(engine.getMove());
        nodes = engine.nodeCount();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // The rate takes the last search's node count as that of each iteration: 1000 nodes over 10
    // iterations in 2 seconds give 5000 per second.
    state.counters["nps"] = benchmark::Counter(
        static_cast<double>(nodes) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(TernMoveFromStart)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);

// The argument is the perft depth, 3 or 4; the leaf count is reported as a counter and not
// compared with an expected value.
static void TernPerftFromStart(benchmark::State& state) {
    Board board;
    Lawyer lawyer(board);
    uint64_t leaves = 0;
    for (auto _ : state)
        leaves = lawyer.perft(static_cast<int>(state.range(0)));
    state.counters["leaves"] = static_cast<double>(leaves);
}
BENCHMARK(TernPerftFromStart)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
