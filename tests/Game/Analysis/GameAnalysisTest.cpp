// The analysis of a game on the task pool: every position judged off the main thread in
// red's view, progress, stopping at any moment (also before the task began), a record that
// cannot be followed, and the moves that lost the most.
#include "Classes/Game/Analysis/GameAnalysis.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Tasks/TaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Bounded waits: generous, so that a loaded machine still passes.
template <typename Pred> bool waitFor(Pred pred) {
    for (int i = 0; i < 20000 && !pred(); ++i)
        std::this_thread::sleep_for(1ms);
    return pred();
}

// Judges a position by material for the side to move (rook 9, horse and cannon 4, ...),
// and names the first legal move best. With `block`, evaluate() waits for stop().
struct Shared {
    std::atomic<int> evaluations{0};
    std::atomic<bool> offMainThread{true};
    std::thread::id mainThread = std::this_thread::get_id();
    bool block = false;
    int unscoredAt = -1; // the evaluation (from 1) that gives no score
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
};

class MaterialEvaluator : public PositionEvaluator {
public:
    explicit MaterialEvaluator(Shared& shared) : shared_(shared) {}
    bool start(const std::string& fen) override { return board_.load(fen); }
    bool play(const std::string& move) override {
        FastBoard::Move m;
        std::string error;
        if (!MoveNotation::readCoordinates(board_, move, m, error)) return false;
        board_.make(m);
        return true;
    }
    Verdict evaluate(int) override {
        if (std::this_thread::get_id() == shared_.mainThread) shared_.offMainThread = false;
        ++shared_.evaluations;
        if (shared_.block) {
            std::unique_lock<std::mutex> lock(shared_.mutex);
            shared_.wake.wait_for(lock, 30s, [this] { return shared_.stopped; });
        }
        static const int worth[7] = {0, 2, 2, 4, 9, 4, 1};
        int score = 0;
        for (int cell = 0; cell < 90; ++cell)
            if (const int p = board_.at(cell))
                score +=
                    (FastBoard::sideOf(p) == board_.sideToMove() ? 100 : -100) * worth[FastBoard::kindOf(p)];
        FastBoard::MoveList list;
        board_.legalMoves(list);
        const std::string best = list.size ? Notation::moveText(list.moves[0].from, list.moves[0].to) : "";
        return {score, best, shared_.evaluations.load() != shared_.unscoredAt};
    }
    void stop() override {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.stopped = true;
        shared_.wake.notify_all();
    }

private:
    Shared& shared_;
    FastBoard board_;
};

GameRecord gameWithCaptures() {
    GameRecord r;
    // Red's cannon takes the horse on h9; black's rook takes the cannon back.
    r.moves = {"h2h9", "i9h9", "b2b9", "a9b9"};
    return r;
}

struct Fixture {
    Shared shared;
    platform::TaskPool pool{1, platform::Scheduler::instance()};
    GameAnalysis::EvaluatorFactory factory() {
        return [this] { return std::make_unique<MaterialEvaluator>(shared); };
    }
};

TEST(GameAnalysis, JudgesEveryPositionOffTheMainThreadInRedsView) {
    Fixture f;
    GameAnalysis analysis(gameWithCaptures(), f.factory(), f.pool, 5);
    EXPECT_EQ(analysis.positions(), 5u);
    EXPECT_FALSE(analysis.finished());
    analysis.start();
    ASSERT_TRUE(waitFor([&] { return analysis.finished(); }));
    EXPECT_TRUE(f.shared.offMainThread);
    EXPECT_EQ(analysis.judged(), 5u);
    EXPECT_EQ(analysis.error(), "");
    const auto j = analysis.judgements();
    ASSERT_EQ(j.size(), 5u);
    const int red[] = {0, 400, 0, 400, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        EXPECT_TRUE(j[i].done) << i;
        EXPECT_EQ(j[i].redScore, red[i]) << i;
    }
    EXPECT_EQ(j[0].best, "a0a1");
}

TEST(GameAnalysis, APositionWithoutAScoreKeepsTheOneBeforeIt) {
    Fixture f;
    f.shared.unscoredAt = 2;
    GameAnalysis analysis(gameWithCaptures(), f.factory(), f.pool, 5);
    analysis.start();
    ASSERT_TRUE(waitFor([&] { return analysis.finished(); }));
    const auto j = analysis.judgements();
    ASSERT_EQ(j.size(), 5u);
    EXPECT_TRUE(j[1].done);
    EXPECT_EQ(j[1].redScore, 0) << "the start's judgement";
    EXPECT_EQ(j[2].redScore, 0);
    EXPECT_EQ(j[3].redScore, 400);
}

TEST(GameAnalysis, StopsAtOnceWhileAPositionIsSearchedAndWhenDestroyed) {
    for (const bool destroyOnly : {false, true}) {
        SCOPED_TRACE(destroyOnly ? "destroyed" : "stopped");
        Fixture f;
        f.shared.block = true;
        auto analysis = std::make_unique<GameAnalysis>(gameWithCaptures(), f.factory(), f.pool, 5);
        analysis->start();
        ASSERT_TRUE(waitFor([&] { return f.shared.evaluations.load() == 1; }));
        if (!destroyOnly) {
            analysis->stop();
            ASSERT_TRUE(waitFor([&] { return analysis->finished(); }));
            EXPECT_EQ(analysis->judged(), 0u) << "a search cut short judges nothing";
            EXPECT_FALSE(analysis->judgements()[0].done);
        }
        analysis.reset();
        EXPECT_EQ(f.shared.evaluations.load(), 1);
    }
}

TEST(GameAnalysis, ATaskDroppedBeforeItBeganCountsAsFinished) {
    Fixture f;
    std::atomic<bool> release{false}, busy{false};
    f.pool.enqueue([&] {
        busy = true;
        waitFor([&] { return release.load(); });
    });
    ASSERT_TRUE(waitFor([&] { return busy.load(); }));
    GameAnalysis analysis(gameWithCaptures(), f.factory(), f.pool, 5);
    analysis.start();
    EXPECT_EQ(f.pool.discardPending(), 1u);
    EXPECT_TRUE(analysis.finished());
    EXPECT_EQ(analysis.judged(), 0u);
    release = true;
}

TEST(GameAnalysis, ARecordThatCannotBeFollowedEndsWithItsReason) {
    Fixture f;
    GameRecord r = gameWithCaptures();
    r.moves[2] = "b2b8";
    Log::setMuted(true);
    GameAnalysis analysis(r, f.factory(), f.pool, 5);
    analysis.start();
    ASSERT_TRUE(waitFor([&] { return analysis.finished(); }));
    Log::setMuted(false);
    EXPECT_EQ(analysis.error(), "move 3 'b2b8' cannot be played");
    EXPECT_EQ(analysis.judged(), 3u);
}

TEST(GameAnalysis, MistakesAreTheLargestLossesOfEitherSide) {
    GameRecord r;
    r.moves = {"m1", "m2", "m3", "m4", "m5"};
    using J = GameAnalysis::Judgement;
    // Red's scores: red's move 1 loses 300, black's move 2 loses 50, red's 3 gains,
    // black's 4 loses 600 (best move played is no mistake at move 5).
    std::vector<J> j = {{true, 100, "b1"}, {true, -200, "b2"}, {true, -150, "b3"},
                        {true, 0, "b4"},   {true, 600, "m5"},  {true, 0, ""}};
    auto m = GameAnalysis::mistakes(r, j, 100, 5);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].ply, 3u);
    EXPECT_EQ(m[0].loss, 600);
    EXPECT_EQ(m[0].played, "m4");
    EXPECT_EQ(m[0].best, "b4");
    EXPECT_EQ(m[1].ply, 0u);
    EXPECT_EQ(m[1].loss, 300);
    EXPECT_EQ(GameAnalysis::mistakes(r, j, 100, 1).size(), 1u);
    EXPECT_EQ(GameAnalysis::mistakes(r, j, 40, 5).size(), 3u);
    // A position not judged (the analysis was stopped) marks nothing around it.
    j[3].done = false;
    m = GameAnalysis::mistakes(r, j, 100, 5);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].ply, 0u);
    // With black first, the signs turn: only black's move 3 (ply 2) lost, 150.
    r.fen = "4k4/9/9/9/9/9/9/9/9/3K5 b";
    j[3].done = true;
    m = GameAnalysis::mistakes(r, j, 100, 5);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].ply, 2u);
    EXPECT_EQ(m[0].loss, 150);
}

} // namespace
