// The dark-chess controller: the computer's answer on the task pool, take back, the game
// kept in the user record and resumed, and the end counted in the results by strength.
#include "tests/support/TempDir.h"

#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Dark/DarkController.h"
#include "Classes/Game/Logic/DarkRecord.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Tasks/TaskPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

class DarkControllerTest : public ::testing::Test {
protected:
    DarkControllerTest() : store_(dir_.file("settings.json")), user_(store_) {}

    // Runs the main thread's completions until `done` holds (a generous bound).
    template <typename Pred> bool runUntil(Pred done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            platform::Scheduler::instance().tick(0.001f);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    static DarkPosition::Move cells(const char* text) {
        DarkPosition::Move m;
        DarkPosition::Outcome outcome;
        EXPECT_TRUE(DarkPosition::parseMoveText(text, m, outcome)) << text;
        return m;
    }

    testsupport::TempDir dir_;
    platform::SettingsStore store_;
    UserInfo user_;
    platform::TaskPool pool_{1, platform::Scheduler::instance()};
};

TEST_F(DarkControllerTest, TheComputerAnswersAndTheGameIsKeptAndResumed) {
    DarkController game(&user_, &pool_);
    game.newGame(1, 7);
    ASSERT_TRUE(game.humanToMove());
    // The cannon's point: a face-down piece that moves as a cannon.
    const DarkPosition::Move m = cells("b2e2");
    ASSERT_TRUE(game.select(m.from));
    EXPECT_NE(std::find(game.targets().begin(), game.targets().end(), m.to), game.targets().end());
    EXPECT_FALSE(game.select(cells("b7e7").from)) << "a black piece is not the player's";
    ASSERT_TRUE(game.play(m.from, m.to));
    EXPECT_TRUE(game.thinking());
    EXPECT_FALSE(game.humanToMove());
    ASSERT_TRUE(runUntil([&] { return !game.thinking(); }));
    EXPECT_EQ(game.plyCount(), 2);
    EXPECT_TRUE(game.humanToMove());
    EXPECT_EQ(game.position().at(m.from), 0);

    // The user record holds the game; another controller resumes it where it was.
    UserInfo reread(store_);
    reread.setLocalData();
    ASSERT_FALSE(reread.darkGame.empty());
    DarkController again(&reread, &pool_);
    ASSERT_TRUE(again.resume());
    EXPECT_EQ(again.position().writeFEN(), game.position().writeFEN());
    EXPECT_EQ(again.plyCount(), 2);
    EXPECT_TRUE(again.humanToMove());
}

TEST_F(DarkControllerTest, TakeBackUndoesTheAnswerAndThePlayersMove) {
    DarkController game(&user_, &pool_);
    game.newGame(2, 3);
    const std::string start = game.position().writeFEN();
    EXPECT_FALSE(game.takeBack()) << "nothing to take back";
    const DarkPosition::Move m = cells("h2e2");
    ASSERT_TRUE(game.play(m.from, m.to));
    ASSERT_TRUE(runUntil([&] { return !game.thinking(); }));
    ASSERT_TRUE(game.takeBack());
    EXPECT_EQ(game.plyCount(), 0);
    EXPECT_EQ(game.position().writeFEN(), start) << "the moved pieces face down again";
    EXPECT_TRUE(game.humanToMove());
    // Taking back while the computer thinks stops it and takes the player's move back.
    ASSERT_TRUE(game.play(m.from, m.to));
    ASSERT_TRUE(game.thinking());
    ASSERT_TRUE(game.takeBack());
    EXPECT_FALSE(game.thinking());
    EXPECT_EQ(game.plyCount(), 0);
    // The stopped search's answer never reaches the game.
    for (int i = 0; i < 200; ++i) {
        platform::Scheduler::instance().tick(0.001f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(game.plyCount(), 0);
    EXPECT_TRUE(game.humanToMove());
}

TEST_F(DarkControllerTest, AMateEndsTheGameAndCountsAtItsStrength) {
    // Red's rooks on a8 and b7 against the black general on d9: b7b9 mates.
    DarkPosition position;
    std::string error;
    ASSERT_TRUE(position.readFEN("3k5/R8/1R7/9/9/9/9/9/9/5K3 r AAEEHHCCPPPPPaaeehhrrccppppp 0", error))
        << error;
    DarkGame mate;
    ASSERT_TRUE(mate.setUp(position, DarkDeal()));
    user_.darkGame = DarkRecord::write(mate);
    user_.darkStrength = 3;
    DarkController game(&user_, &pool_);
    ASSERT_TRUE(game.resume());
    EXPECT_EQ(game.strength(), 3);
    const DarkPosition::Move m = cells("b7b9");
    ASSERT_TRUE(game.play(m.from, m.to));
    EXPECT_TRUE(game.over());
    EXPECT_FALSE(game.thinking());
    EXPECT_EQ(game.result().winner(), DarkController::kHuman);
    EXPECT_EQ(user_.darkResults[2].win, 1);
    EXPECT_EQ(user_.darkResults[0].win + user_.darkResults[1].win, 0);
    EXPECT_TRUE(user_.darkGame.empty()) << "an ended game is not resumed";
    // The results survive the record being written and read again.
    UserInfo reread(store_);
    reread.setLocalData();
    EXPECT_EQ(reread.darkResults[2].win, 1);
    EXPECT_EQ(reread.darkStrength, 3);
}

TEST_F(DarkControllerTest, AnUnreadableKeptGameIsNotResumed) {
    user_.darkGame = "quorlin-dark 1\nstart nonsense";
    DarkController game(&user_, &pool_);
    EXPECT_FALSE(game.resume());
}

} // namespace
