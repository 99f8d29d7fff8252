// How the engines keep their limits, measured on the thread the game searches on:
// - BM_StopLatency/<engine>: a search far deeper than it could finish runs for 200 ms,
//   then stopSearch() is called; the time until the move is back (goal: 10 ms at most).
// - BM_DarkReply/<level>/<n>: one reply of the dark-chess engine at the level of the
//   first, third or fifth boss (its three strengths) on dark middlegame n; "reply_s" as
//   below (its limit is 30 s).
// - BM_Level10Reply/<engine>/<n>: one reply at level 10, as the game asks for it, on
//   middlegame n of a fixed set; the counter "reply_s" is its length (Crane's limit is
//   60 s). The longest of them is the figure to watch.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/AI/AI_Dark/AI_Dark.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"
#include "Classes/Game/Logic/GameRule.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kMiddlegames[] = {
    "2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 r",
    "1reak1e2/4a4/2h1c4/pCp1hR2p/4p1p2/2PH5/PR2P1r1P/4EC1cH/9/3AKAE2 b",
    "2eakaer1/9/h5hc1/8p/p1p2rp2/1c2CH1R1/P1P1P3P/1CH6/4A4/R1EAK1E2 r",
    "2eaka3/9/2h3Rce/p3p2Cp/7h1/2PH5/P3c1P1P/4C4/4A4/2E1KAr2 r",
    "1reak1e2/4a4/hC4c2/pRp1p3p/5R1h1/3H2p1P/P3P4/E7r/9/3AKA3 r",
    "1reakaer1/9/2h1c1hc1/p1p1p3p/6p2/2P6/P3P1P1P/1CH1C1H2/9/1REAKAER1 r",
};

// Dark-chess positions: the start, and two middlegames of engine games.
const char* const kDarkMiddlegames[] = {
    "xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r - 0",
    "xxxxkxxxx/9/1x5x1/x7x/2a1r1e2/4P4/X1X3X1X/4A1A2/9/XXXXKXXXX r - 0",
    "xxxxkxxxx/9/1x5x1/x1x5x/4p1p2/4R4/X1X3X1X/4R1C2/9/XXXXKXXXX b - 0",
};

enum Engine { kCrane, kKite, kTern, kDark };

// Kite starts every game from the start position; the others read the FEN.
void setUpKite(const std::string& fen) {
    GameRule rule;
    const int side = rule.readFEN(fen);
    kite::SetupPosition(kite::PiecesOf(rule), side);
}

// An engine at `level` on `fen`, the computer to move (black when the FEN says so).
std::shared_ptr<AIEngineLib> startEngine(Engine engine, const std::string& fen, int level) {
    const int side = fen.find(" b") != std::string::npos ? 1 : 0;
    std::shared_ptr<AIEngineLib> ai;
    if (engine == kDark) {
        ai = AI_Dark::CreateAIEngineLib();
    } else if (engine == kCrane) {
        ai = AI_Crane::CreateAIEngineLib();
    } else if (engine == kKite) {
        ai = AI_Kite::CreateAIEngineLib();
    } else {
        tern::Options::_defaultOptions.setValue("useOpeningBook", "off");
        ai = AI_Tern::CreateAIEngineLib();
    }
    ai->firstMove(side);
    ai->startGame(fen, {}, level);
    if (engine == kCrane) Crane::set_use_book(false);
    if (engine == kKite) setUpKite(fen);
    return ai;
}

// Runs genMove on a thread of its own; returns the seconds from `stopAfter` (when given)
// to the answer, or the length of the whole search.
double timedSearch(AIEngineLib& ai, std::chrono::milliseconds stopAfter) {
    std::promise<std::string> answer;
    auto future = answer.get_future();
    const auto started = Clock::now();
    std::thread worker([&] { answer.set_value(ai.genMove()); });
    auto from = started;
    if (stopAfter.count() > 0 && future.wait_for(stopAfter) != std::future_status::ready) {
        from = Clock::now();
        do
            ai.stopSearch();
        while (future.wait_for(std::chrono::microseconds(100)) != std::future_status::ready);
    }
    future.wait();
    const auto ended = Clock::now();
    worker.join();
    return std::chrono::duration<double>(ended - from).count();
}

void BM_StopLatency(benchmark::State& state) {
    Log::setMuted(true);
    const auto engine = static_cast<Engine>(state.range(0));
    double worst = 0;
    for (auto _ : state) {
        auto ai = startEngine(engine, engine == kDark ? kDarkMiddlegames[1] : kMiddlegames[0], 12);
        // Deeper and longer than the search could go in the time it is given.
        if (engine == kDark) {
            static_cast<AI_Dark&>(*ai).setDepth(40);
        } else if (engine == kCrane) {
            Crane::init_engine(40);
            Crane::set_search_time(3600);
        } else if (engine == kKite) {
            kite::MaxDepth = 40;
            kite::MovesLeft = 1;
            kite::TimeLeft = 1 << 30;
        } else {
            tern::Options::_defaultOptions.setValue("searchPly", "30");
        }
        const double latency = timedSearch(*ai, std::chrono::milliseconds(200));
        worst = std::max(worst, latency);
        state.SetIterationTime(latency);
    }
    tern::Options::_defaultOptions.setValue("searchPly", "");
    state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_StopLatency)
    ->ArgName("crane")
    ->Arg(kCrane)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopLatency)
    ->ArgName("dark")
    ->Arg(kDark)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopLatency)
    ->ArgName("kite")
    ->Arg(kKite)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopLatency)
    ->ArgName("tern")
    ->Arg(kTern)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DarkReply(benchmark::State& state) {
    Log::setMuted(true);
    for (auto _ : state) {
        auto ai = startEngine(kDark, kDarkMiddlegames[state.range(1)], static_cast<int>(state.range(0)));
        const double seconds = timedSearch(*ai, std::chrono::milliseconds(0));
        state.SetIterationTime(seconds);
        state.counters["reply_s"] = seconds;
    }
}
BENCHMARK(BM_DarkReply)
    ->ArgNames({"level", "middlegame"})
    ->ArgsProduct({{2, 6, 9}, {0, 1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_Level10Reply(benchmark::State& state) {
    Log::setMuted(true);
    const auto engine = static_cast<Engine>(state.range(0));
    const char* fen = kMiddlegames[state.range(1)];
    for (auto _ : state) {
        auto ai = startEngine(engine, fen, 10);
        const double seconds = timedSearch(*ai, std::chrono::milliseconds(0));
        state.SetIterationTime(seconds);
        state.counters["reply_s"] = seconds;
    }
}
BENCHMARK(BM_Level10Reply)
    ->ArgNames({"engine", "middlegame"})
    ->ArgsProduct({{kCrane, kKite}, {0, 1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
