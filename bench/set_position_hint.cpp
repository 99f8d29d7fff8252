// The set-position hint off the shipped line, from the committed positions: after red's
// first line move and each black reply other than the line's (the hint must prove a win
// from there), and after each other red first move and black's first reply (a win
// may be left or not; the node budget bounds the search). Counters: hints given, and the
// slowest single hint in milliseconds; and how soon a hint stopped through its flag ends.
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/SetPositionHint.h"
#include "tests/support/SetPositions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct Case {
    std::string fen;
    SolutionList::Line line;
    std::vector<SolutionList::Move> played;
};

// Off-line move pairs of position k (1-based): black leaving the line, or red leaving it.
std::vector<Case> offLine(int k, bool redLeaves) {
    const auto positions = testsupport::committedSetPositions();
    if (k < 1 || static_cast<size_t>(k) > positions.size() || positions[k - 1].line.moves.empty()) return {};
    const std::string& fen = positions[k - 1].fen;
    const SolutionList::Line& line = positions[k - 1].line;
    std::vector<Case> out;
    FastBoard board;
    board.load(fen);
    FastBoard::MoveList red;
    board.legalMoves(red);
    for (int i = 0; i < red.size; ++i) {
        const SolutionList::Move first{red.moves[i].from, red.moves[i].to};
        if ((first == line.moves[0]) == redLeaves) continue;
        board.make(red.moves[i]);
        FastBoard::MoveList black;
        board.legalMoves(black);
        for (int j = 0; j < black.size; ++j) {
            const SolutionList::Move reply{black.moves[j].from, black.moves[j].to};
            if (!redLeaves && line.moves.size() > 1 && reply == line.moves[1]) continue;
            out.push_back({fen, line, {first, reply}});
            if (redLeaves) break;
        }
        board.unmake(red.moves[i]);
    }
    return out;
}

void runHints(benchmark::State& state, bool redLeaves) {
    const auto cases = offLine(static_cast<int>(state.range(0)), redLeaves);
    if (cases.empty()) {
        state.SkipWithError("no off-line positions");
        return;
    }
    double slowest = 0;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& c : cases) {
            const auto start = std::chrono::steady_clock::now();
            const auto hint = SetPositionHint::find(c.fen, c.line, c.played);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            found += hint.source == SetPositionHint::Source::Prover ? 1 : 0;
        }
    }
    state.counters["hints"] = static_cast<double>(cases.size());
    state.counters["found"] = found;
    state.counters["slowest_ms"] = slowest;
}

void BM_SetPositionHintBlackLeavesTheLine(benchmark::State& state) {
    runHints(state, false);
}
void BM_SetPositionHintRedLeavesTheLine(benchmark::State& state) {
    runHints(state, true);
}

// The hints of the last position off its line, each stopped through its flag 20 ms after
// its proof began on another thread (as the game stops one when the player leaves): the
// slowest time from the stop request to the prover's return.
void BM_SetPositionHintStopped(benchmark::State& state) {
    const auto cases = offLine(120, false);
    if (cases.empty()) {
        state.SkipWithError("no off-line positions");
        return;
    }
    double slowest = 0;
    for (auto _ : state) {
        for (const auto& c : cases) {
            std::atomic<bool> stop{false};
            std::atomic<bool> done{false};
            std::thread proof([&] {
                SetPositionHint::find(c.fen, c.line, c.played, SetPositionHint::kNodeBudget, &stop);
                done = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto asked = std::chrono::steady_clock::now();
            stop = true;
            proof.join();
            slowest = std::max(
                slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
        }
    }
    state.counters["hints"] = static_cast<double>(cases.size());
    state.counters["slowest_stop_ms"] = slowest;
}

} // namespace

BENCHMARK(BM_SetPositionHintStopped)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SetPositionHintBlackLeavesTheLine)
    ->Arg(30)
    ->Arg(60)
    ->Arg(90)
    ->Arg(100)
    ->Arg(110)
    ->Arg(115)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SetPositionHintRedLeavesTheLine)
    ->Arg(30)
    ->Arg(60)
    ->Arg(90)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
