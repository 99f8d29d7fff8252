// The replay screen: a game shown where it ended, stepped through first, back, forward and
// last, played on its own a move a second, the move list following; and the end-of-game
// dialog's Review opening it.
#include "tests/Game/GUI/GuiFixture.h"

#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/Game/GUI/GUIReplay.h"

#include <gtest/gtest.h>

namespace {

class ReplayTest : public GuiFixture {
protected:
    GUIReplay* open(GameRecord record) {
        GUIReplay::setGame(std::move(record));
        layer_ = GUIReplay::create(LayerMgr::kReplay, LayerMgr::layoutFor(LayerMgr::kReplay));
        if (!layer_) return nullptr;
        scene().addChild(layer_);
        return layer_.get();
    }
    // The screen's time for `seconds`, as the game's loop gives it to the main layer.
    void advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
            layer_->updateByTime(1.0f / 60.0f);
    }
    static int pieces(const GUIReplay& replay) {
        int n = 0;
        for (const auto& child : replay.boardView().node()->getChildren())
            if (dynamic_cast<const Chess*>(child.get())) ++n;
        return n;
    }
    std::shared_ptr<GUIReplay> layer_;
};

// Red's cannon takes the horse on h9, black's rook takes the cannon back, red's horse out.
GameRecord twoCaptures() {
    GameRecord r;
    r.moves = {"h2h9", "i9h9", "b0c2"};
    r.result = GameRecord::kUnfinished;
    return r;
}

TEST_F(ReplayTest, StepsThroughTheGameFromWhereItEnded) {
    GUIReplay* replay = open(twoCaptures());
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->ply(), 3u);
    EXPECT_EQ(pieces(*replay), 30);
    struct Step {
        int tag;
        size_t ply;
        int pieces;
    };
    const Step steps[] = {
        {GUIReplay::kFirst, 0, 32}, {GUIReplay::kPrevious, 0, 32}, {GUIReplay::kNext, 1, 31},
        {GUIReplay::kNext, 2, 30},  {GUIReplay::kPrevious, 1, 31}, {GUIReplay::kLast, 3, 30},
        {GUIReplay::kNext, 3, 30},
    };
    for (const auto& s : steps) {
        replay->onButtonRelease(nullptr, s.tag);
        EXPECT_EQ(replay->ply(), s.ply) << s.tag;
        EXPECT_EQ(pieces(*replay), s.pieces) << s.tag;
    }
    // The move list follows the position shown.
    replay->onButtonRelease(nullptr, GUIReplay::kPrevious);
    replay->onButtonRelease(nullptr, MoveListPanel::kToggleTag);
    ASSERT_TRUE(replay->moveList().isOpen());
    EXPECT_EQ(replay->moveList().shownRows(), std::vector<std::string>{"1.|C2+7|R9.8"});
    EXPECT_EQ(replay->moveList().markedMove(), "R9.8");
}

TEST_F(ReplayTest, AutomaticPlayGoesAMoveASecondToTheEnd) {
    GUIReplay* replay = open(twoCaptures());
    ASSERT_NE(replay, nullptr);
    // From the end it starts again at the beginning.
    replay->onButtonRelease(nullptr, GUIReplay::kAuto);
    EXPECT_TRUE(replay->autoPlaying());
    EXPECT_EQ(replay->ply(), 0u);
    advance(1.05f);
    EXPECT_EQ(replay->ply(), 1u);
    advance(2.1f);
    EXPECT_EQ(replay->ply(), 3u);
    EXPECT_FALSE(replay->autoPlaying()) << "it stops at the end";
    // A step stops it.
    replay->onButtonRelease(nullptr, GUIReplay::kFirst);
    replay->onButtonRelease(nullptr, GUIReplay::kAuto);
    replay->onButtonRelease(nullptr, GUIReplay::kNext);
    EXPECT_FALSE(replay->autoPlaying());
    advance(1.5f);
    EXPECT_EQ(replay->ply(), 1u);
}

TEST_F(ReplayTest, TheEndOfGameDialogsReviewOpensTheReplayScreen) {
    g_layerMgr->showEndGame();
    auto* end = dialog<GUIEndGame>(LayerMgr::kEndGame);
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->getButton(GUIEndGame::kReview), nullptr);
    end->onButtonRelease(nullptr, GUIEndGame::kReview);
    run(1.0f);
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kReplay);
}

} // namespace
