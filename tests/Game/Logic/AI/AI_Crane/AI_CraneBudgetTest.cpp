// AI_Crane's per-move budget: a resumed game against the strongest boss is searched for at
// most that boss's budget, not for Crane's own time at the level, and the next game set up
// (a set position, whose defender plays at the same level) has Crane's own time again.
#include "Classes/Game/Logic/AI/AI_Crane/CraneSearch.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"
#include "tests/support/Watchdog.h"

#include <chrono>

namespace {

constexpr const char* kMiddlegame = "2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 w";
constexpr int kStrongestLevel = 10;

} // namespace

TEST(AI_CraneBudget, TheBossBudgetEndsASearchItsDepthWouldNot) {
    auto engine = AI_Crane::CreateAIEngineLib();
    engine->startGame(kMiddlegame, {}, Notation::bossLevel(Notation::kBossCount - 1));
    engine->setMoveBudget(Notation::moveBudgetMs(kStrongestLevel));
    // A depth no search reaches in minutes: only the time can end this one, and Crane's
    // own time at the level is a minute.
    Crane::init_engine(40);
    std::string move;
    // Far beyond the 6.4 s budget, well below the minute.
    ASSERT_TRUE(testsupport::finishesWithin(
        std::chrono::seconds(40), [&] { move = engine->genMove(); }, [] { Crane::stop_search(); }))
        << "the search ran far past the boss's budget";
    EXPECT_EQ(move.size(), 4u);
    EXPECT_GE(Crane::completed_depth(), 1);
    EXPECT_LT(Crane::completed_depth(), 40);
}

TEST(AI_CraneBudget, TheNextGameSetUpHasCranesOwnTimeAgain) {
    auto engine = AI_Crane::CreateAIEngineLib();
    engine->startGame(kMiddlegame, {}, kStrongestLevel);
    const Crane::SearchSettings own = Crane::g_settings;
    engine->setMoveBudget(Notation::moveBudgetMs(kStrongestLevel));
    EXPECT_EQ(Crane::g_settings.timeLimitMs, Notation::moveBudgetMs(kStrongestLevel));
    engine->startGame(kMiddlegame, {}, kStrongestLevel);
    EXPECT_EQ(Crane::g_settings.timeLimitMs, own.timeLimitMs);
    EXPECT_EQ(Crane::g_settings.searchTime, own.searchTime);
    EXPECT_EQ(own.timeLimitMs, 0);
    EXPECT_EQ(own.searchTime, 60);
}
