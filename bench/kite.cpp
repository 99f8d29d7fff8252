// Thinking time of Kite's moves per boss level, as the game plays it: Kite (black) against
// Crane at level 2 (red), after a previous game at the same level. Reports the median and
// maximum time of Kite's moves and the first move's limits (tlim, tlim2: a quarter of the
// level's per-move budget, and the budget itself; docs/strength.md).
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Utility.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kGames = 2;
constexpr int kKiteMovesPerGame = 10;

std::shared_ptr<GameMove> findLegal(GameRule& rule, int side, const std::string& text) {
    const auto [from, to] = Utility::toHumanMove(text);
    for (const auto& m : rule.GenMove(side))
        if (m->from()->getCellId() == from && m->to()->getCellId() == to) return m;
    return nullptr;
}

// Plays the games and returns the time of each Kite move in milliseconds.
std::vector<double> playGames(int level, int& tlim, int& tlim2) {
    std::atomic<bool> over{false};
    AI_Kite::setGameOverFlag(&over);
    std::vector<double> times;
    for (int game = 0; game < kGames; ++game) {
        auto kite = AI_Kite::CreateAIEngineLib();
        auto crane = AI_Crane::CreateAIEngineLib();
        kite->firstMove(0);
        kite->startGame("", {}, level); // the previous game at this level sets the clock
        kite->startGame("", {}, level);
        crane->firstMove(0);
        crane->startGame(Notation::kStartFEN, {}, 2);
        srand48(1000 + game);
        GameRule rule;
        rule.resetGameBoard();
        int side = 0;
        int kiteMoves = 0;
        over = false;
        while (kiteMoves < kKiteMovesPerGame && !rule.GenMove(side).empty()) {
            auto& mover = side == 0 ? crane : kite;
            auto& other = side == 0 ? kite : crane;
            const auto start = std::chrono::steady_clock::now();
            const std::string text = mover->genMove();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (side == 1) {
                if (over) break;
                if (kiteMoves == 0 && game == 0) {
                    tlim = kite::tlim;
                    tlim2 = kite::tlim2;
                }
                times.push_back(ms);
                ++kiteMoves;
            }
            auto m = findLegal(rule, side, text);
            if (!m) break;
            rule.move(m);
            const auto [from, to] = Utility::toHumanMove(text);
            other->humanMove(from, to);
            side = 1 - side;
        }
    }
    AI_Kite::setGameOverFlag(nullptr);
    return times;
}

void BM_KiteBossLevel(benchmark::State& state) {
    Log::setMuted(true);
    const int level = static_cast<int>(state.range(0));
    std::vector<double> times;
    int tlim = 0;
    int tlim2 = 0;
    for (auto _ : state)
        times = playGames(level, tlim, tlim2);
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n == 0 ? 0 : (n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
    state.counters["moves"] = static_cast<double>(n);
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = n == 0 ? 0 : times.back();
    state.counters["tlim_ms"] = tlim;
    state.counters["tlim2_ms"] = tlim2;
    state.counters["MaxTime_ms"] = kite::MaxTime;
}

BENCHMARK(BM_KiteBossLevel)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
