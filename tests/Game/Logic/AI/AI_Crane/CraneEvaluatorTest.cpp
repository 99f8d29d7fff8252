// Crane as the judge of positions: a mate found and scored on the evaluator's scale, the
// side with no move lost, the game's moves followed, the book never used, and the search
// settings put back afterwards.
#include "Classes/Game/Logic/AI/AI_Crane/CraneEvaluator.h"

#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

namespace {

TEST(CraneEvaluator, JudgesMatesAndMaterialForTheSideToMove) {
    CraneEvaluator judge;
    // Red mates at once with the rook from i0 to i9.
    ASSERT_TRUE(judge.start("4k4/R8/9/9/9/9/9/9/9/3K4R r"));
    auto v = judge.evaluate(200);
    EXPECT_EQ(v.best, "i0i9");
    EXPECT_TRUE(v.scored);
    EXPECT_GE(v.score, PositionEvaluator::kMate - 2);
    ASSERT_TRUE(judge.play("i0i9"));
    v = judge.evaluate(200);
    EXPECT_EQ(v.best, "");
    EXPECT_EQ(v.score, -PositionEvaluator::kMate);

    // Black, a rook short, to move: bad for black, and the position stays the game's.
    ASSERT_TRUE(judge.start("3k5/4a4/9/9/9/9/9/9/4R4/5K3 b"));
    v = judge.evaluate(100);
    EXPECT_TRUE(v.scored);
    EXPECT_LT(v.score, -300);
    EXPECT_FALSE(judge.play("f0f1")) << "red's move while black is to move";
    EXPECT_TRUE(judge.play(v.best)) << v.best;
    EXPECT_FALSE(judge.start("4k4/9/9 r"));
}

TEST(CraneEvaluator, NeverTakesABookMoveAndPutsTheSettingsBack) {
    Crane::init_engine(7);
    Crane::set_search_time(60);
    Crane::set_use_book(true);
    const Crane::SearchSettings before = Crane::g_settings;
    {
        CraneEvaluator judge;
        ASSERT_TRUE(judge.start(Notation::kStartFEN));
        const auto v = judge.evaluate(50);
        EXPECT_TRUE(v.scored) << "a book move has no score";
        EXPECT_GT(Crane::completed_depth(), 0);
        EXPECT_FALSE(Crane::g_settings.useBook);
    }
    EXPECT_EQ(Crane::g_settings.maxDepth, before.maxDepth);
    EXPECT_EQ(Crane::g_settings.searchTime, before.searchTime);
    EXPECT_EQ(Crane::g_settings.timeLimitMs, before.timeLimitMs);
    EXPECT_EQ(Crane::g_settings.useBook, before.useBook);
}

} // namespace
