#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace kite;

namespace {

// The search runs on a worker thread while the main thread ends the game: the search
// must stop, make no move, and report the resignation text.
TEST(KiteThreads, GameOverFromTheMainThreadStopsTheSearch) {
    std::atomic<bool> gameOver{false};
    AI_Kite::setGameOverFlag(&gameOver);
    auto ai = AI_Kite::CreateAIEngineLib();
    ai->firstMove(0);
    ai->startGame("", {}, 12);
    ai->humanMove(25, 22);
    const auto before = kitetest::GameState::capture();
    MovesLeft = 1;
    TimeLeft = 1 << 30;
    std::string result = "not run";
    std::thread worker([&] { result = ai->genMove(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gameOver.store(true);
    worker.join();
    EXPECT_EQ(result, "");
    EXPECT_TRUE(gameOver.load());
    EXPECT_EQ(kitetest::GameState::capture(), before);
    AI_Kite::setGameOverFlag(nullptr);
}

} // namespace
