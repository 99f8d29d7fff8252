// The controller stops a real engine's search when the player leaves the room or restarts:
// Crane and Tern, set up for searches of an hour, end theirs as soon as the controller
// asks, so neither leaving nor restarting waits for a whole deep search.
#include "tests/Game/Logic/AI/EngineProbe.h"
#include "tests/support/FlowHarness.h"
#include "tests/support/Watchdog.h"

#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

namespace {

// A real engine whose every set-up is made deep (no book, depth 40, no time limit a test
// could reach), which writes down when a search has begun and when it has returned.
class DeepEngine : public AIEngineLib {
public:
    DeepEngine(AIEngineLibPtr inner, std::function<void()> deepen)
        : inner_(std::move(inner)), deepen_(deepen) {}

    void startGame(const std::string& fen, const std::vector<std::string>& moves, int level) override {
        inner_->startGame(fen, moves, level);
        deepen_();
    }
    std::string genMove() override {
        begun = true;
        std::string move = inner_->genMove();
        returned = true;
        return move;
    }
    void stopSearch() override { inner_->stopSearch(); }
    void endGame() override { inner_->endGame(); }
    void humanMove(int from, int to) override { inner_->humanMove(from, to); }
    void humanUnMove() override { inner_->humanUnMove(); }
    void firstMove(int side) override { inner_->firstMove(side); }
    int sideToMove() const override { return inner_->sideToMove(); }
    void logBoard() override {}
    std::string getInfo() override { return inner_->getInfo(); }
    void destroy() override { inner_->destroy(); }
    void initEngine(int level) override { inner_->initEngine(level); }
    int initGame(const std::string& fen, const std::vector<std::string>& moves, int side) override {
        return inner_->initGame(fen, moves, side);
    }
    std::string generateMove() override { return genMove(); }
    void onHumanMove(const std::string& move) override { inner_->onHumanMove(move); }
    void onHumanUnMove() override { inner_->onHumanUnMove(); }
    int setDifficultyLevel(int level) override { return inner_->setDifficultyLevel(level); }

    std::atomic<bool> begun{false};
    std::atomic<bool> returned{false};

private:
    AIEngineLibPtr inner_;
    std::function<void()> deepen_;
};

struct RealEngine {
    const char* name;
    std::function<AIEngineLibPtr()> create;
    std::function<void()> deepen;
};

const RealEngine kEngines[] = {
    {"crane", [] { return AI_Crane::CreateAIEngineLib(); },
     [] {
         Crane::set_use_book(false);
         Crane::init_engine(40);
         Crane::set_search_time(3600);
     }},
    {"tern",
     [] {
         terntest::resetEngineOptions(30);
         return AI_Tern::CreateAIEngineLib();
     },
     [] { terntest::resetEngineOptions(30); }},
};

void PrintTo(const RealEngine& engine, std::ostream* out) {
    *out << engine.name;
}

// Far beyond a stopped search, far below an hour's search.
constexpr auto kGenerous = std::chrono::seconds(30);

bool waitFor(const std::atomic<bool>& flag) {
    const auto until = std::chrono::steady_clock::now() + kGenerous;
    while (!flag && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return flag;
}

class LogicGameStopsEngines : public ::testing::TestWithParam<RealEngine> {
protected:
    // A normal game at the strongest boss's level, the computer moving first, with its
    // first search under way.
    std::shared_ptr<DeepEngine> startSearch(FlowHarness& h) {
        g_logic->setEngineFactory([this](LogicGame::EngineKind, std::atomic<bool>*) -> AIEngineLibPtr {
            engines_.push_back(std::make_shared<DeepEngine>(GetParam().create(), GetParam().deepen));
            return engines_.back();
        });
        h.waitForSearches = false;
        g_userInfo->firstMove = 1;
        g_userInfo->bossIndex = 5;
        h.join(0);
        auto engine = engines_.empty() ? nullptr : engines_.back();
        EXPECT_TRUE(g_logic->isSearching());
        EXPECT_TRUE(engine && waitFor(engine->begun));
        // Well into the search, past its set-up.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(engine->returned);
        return engine;
    }
    const engineprobe::SavedTernOptions savedOptions_;
    // Every engine the controller was given, the newest last.
    std::vector<std::shared_ptr<DeepEngine>> engines_;
};

} // namespace

TEST_P(LogicGameStopsEngines, LeavingTheRoomEndsTheSearch) {
    FlowHarness h(false);
    auto engine = startSearch(h);
    ASSERT_TRUE(engine);
    g_logic->outRoom(); // what the room does as it is left
    EXPECT_TRUE(waitFor(engine->returned)) << GetParam().name << ": the search ran on after the player left";
    // Whatever happened, the search is ended before the harness goes.
    while (!engine->returned)
        engine->stopSearch();
}

TEST_P(LogicGameStopsEngines, RestartingEndsTheSearchAndReturns) {
    FlowHarness h(false);
    auto engine = startSearch(h);
    ASSERT_TRUE(engine);
    // The restart waits for the search on the main thread.
    const bool inTime = testsupport::finishesWithin(
        kGenerous,
        [&] {
            h.act(LogicGame::RESTART);
            for (int i = 0; i < 600 && h.count(LogicGame::SCREEN_END_GAME) == 0; ++i)
                h.frames(1);
        },
        [&] { engine->stopSearch(); });
    EXPECT_TRUE(inTime) << GetParam().name << ": the restart waited for the whole search";
    EXPECT_TRUE(engine->returned);
    EXPECT_EQ(h.count(LogicGame::SCREEN_END_GAME), 1);
    EXPECT_FALSE(g_logic->isSearching());
}

INSTANTIATE_TEST_SUITE_P(Engines, LogicGameStopsEngines, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });
