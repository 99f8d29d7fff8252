// A search that would run for minutes, started on the task pool as the game controller
// starts it, ends soon after stopSearch() with a legal move: the controller never waits
// for a whole deep search when the player leaves or restarts.
#include "tests/Game/Logic/AI/EngineProbe.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Dark/AI_Dark.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/Game/Logic/DarkPosition.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Tasks/TaskPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// A middlegame with many moves for both sides.
constexpr const char* kMiddlegame = "2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 r";

// A dark-chess middlegame: some pieces turned, most still face down.
constexpr const char* kDarkMiddlegame = "xxxxkxxxx/9/1x5x1/x7x/2a1r1e2/4P4/X1X3X1X/4A1A2/9/XXXXKXXXX r - 0";

bool legalInMiddlegame(const std::string& move) {
    GameRule rule;
    return rule.readFEN(kMiddlegame) == 0 && kitetest::legalMove(rule, 0, move);
}

bool legalInDarkMiddlegame(const std::string& move) {
    DarkPosition position;
    std::string error;
    DarkPosition::Move m;
    DarkPosition::Outcome outcome;
    return position.readFEN(kDarkMiddlegame, error) && move.size() == 4 &&
           DarkPosition::parseMoveText(move, m, outcome) && position.isLegal(m);
}

struct DeepSearch {
    const char* name;
    // Sets the engine up on its middlegame for a search far longer than the test waits.
    std::function<std::shared_ptr<AIEngineLib>()> start;
    // Whether a move text is legal in that middlegame.
    std::function<bool(const std::string&)> legal;
};

std::shared_ptr<AIEngineLib> deepCrane() {
    auto engine = AI_Crane::CreateAIEngineLib();
    engine->firstMove(0);
    engine->startGame(kMiddlegame, {}, 12);
    Crane::set_use_book(false);
    Crane::init_engine(40);
    Crane::set_search_time(3600);
    return engine;
}

std::shared_ptr<AIEngineLib> deepKite() {
    auto engine = AI_Kite::CreateAIEngineLib();
    engine->firstMove(0);
    engine->startGame("", {}, 12);
    EXPECT_TRUE(kitetest::setupFen(kMiddlegame));
    kite::MaxDepth = 40;
    kite::MovesLeft = 1;
    kite::TimeLeft = 1 << 30;
    return engine;
}

std::shared_ptr<AIEngineLib> deepDark() {
    auto engine = std::make_shared<AI_Dark>("Dark Engine Lib");
    engine->startGame(kDarkMiddlegame, {}, 9);
    engine->setDepth(40);
    return engine;
}

std::shared_ptr<AIEngineLib> deepTern() {
    terntest::resetEngineOptions(30);
    auto engine = AI_Tern::CreateAIEngineLib();
    engine->firstMove(0);
    engine->startGame(kMiddlegame, {}, 12);
    return engine;
}

class EngineStop : public ::testing::TestWithParam<DeepSearch> {
protected:
    void SetUp() override { Log::setMuted(true); }
};

} // namespace

TEST_P(EngineStop, AStopEndsADeepSearchOnTheTaskPoolWithALegalMove) {
    const engineprobe::SavedTernOptions savedOptions;
    platform::Scheduler mainThread;
    platform::TaskPool pool(1, mainThread);
    auto engine = GetParam().start();
    std::promise<std::string> answer;
    auto future = answer.get_future();
    pool.enqueue([&] { answer.set_value(engine->genMove()); });
    // Let the search get well under way, then stop it as the controller does: the
    // request is repeated until the answer is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto stopped = std::chrono::steady_clock::now();
    do
        engine->stopSearch();
    while (future.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
    const std::string move = future.get();
    // The searches run for minutes (Crane's own limit is an hour here, the dark engine's
    // half a minute); a stop that only took effect between iterations, or never, would
    // not come close to this bound.
    EXPECT_LT(waited, 10.0) << GetParam().name;
    EXPECT_TRUE(GetParam().legal(move)) << GetParam().name << " answered '" << move << "'";
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineStop,
                         ::testing::Values(DeepSearch{"crane", deepCrane, legalInMiddlegame},
                                           DeepSearch{"dark", deepDark, legalInDarkMiddlegame},
                                           DeepSearch{"kite", deepKite, legalInMiddlegame},
                                           DeepSearch{"tern", deepTern, legalInMiddlegame}),
                         [](const auto& info) { return std::string(info.param.name); });
