// The analysis of a whole game as the replay screen runs it: GameAnalysis with Crane at
// GameAnalysis::kDefaultMilliseconds per position on the game's two-worker task pool,
// while the main thread runs 60 frames a second and, each frame, reads the progress and
// the judgements as a screen drawing the graph would.
// - BM_AnalyseGame/<plies>: a game of that many plies (100 moves of each side = 200),
//   played by Crane against itself at 5 ms a move from the start. Counters: "seconds"
//   until every position is judged (goal: under 60 for 200 plies), "positions",
//   "longest_poll_ms" (the longest a frame's reading took on the main thread) and
//   "late_frames" (frames that began more than a frame late).
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Analysis/GameAnalysis.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneEvaluator.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/Notation.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Tasks/TaskPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Crane against itself, a few milliseconds a move, `plies` long: a game that ends in a
// mate sooner is played again (Crane's root noise varies the games), the longest kept.
GameRecord selfPlay(int plies) {
    GameRecord longest;
    for (int attempt = 0; attempt < 20 && static_cast<int>(longest.moves.size()) < plies; ++attempt) {
        GameRecord record;
        CraneEvaluator engine;
        engine.start(Notation::kStartFEN);
        for (int i = 0; i < plies; ++i) {
            const auto v = engine.evaluate(5);
            if (v.best.empty() || !engine.play(v.best)) break;
            record.moves.push_back(v.best);
        }
        if (record.moves.size() > longest.moves.size()) longest = record;
    }
    return longest;
}

void BM_AnalyseGame(benchmark::State& state) {
    Log::setMuted(true);
    const GameRecord record = selfPlay(static_cast<int>(state.range(0)));
    platform::TaskPool pool(2, platform::Scheduler::instance());
    const auto frame = std::chrono::microseconds(16667);
    for (auto _ : state) {
        GameAnalysis analysis(
            record, [] { return std::make_unique<CraneEvaluator>(); }, pool);
        const auto start = Clock::now();
        analysis.start();
        double longestPollMs = 0;
        int lateFrames = 0;
        auto next = start;
        while (!analysis.finished()) {
            next += frame;
            std::this_thread::sleep_until(next);
            const auto began = Clock::now();
            if (began - next > frame) ++lateFrames;
            benchmark::DoNotOptimize(analysis.judged());
            const auto judgements = analysis.judgements();
            benchmark::DoNotOptimize(GameAnalysis::mistakes(record, judgements, 150, 3));
            longestPollMs = std::max(longestPollMs,
                                     std::chrono::duration<double, std::milli>(Clock::now() - began).count());
            if (Clock::now() > next + frame) next = Clock::now();
        }
        state.counters["seconds"] = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["positions"] = static_cast<double>(analysis.judged());
        state.counters["longest_poll_ms"] = longestPollMs;
        state.counters["late_frames"] = lateFrames;
    }
    Log::setMuted(false);
}

} // namespace

BENCHMARK(BM_AnalyseGame)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
