// The replay screen: a game shown where it ended, stepped through first, back, forward and
// last, played on its own a move a second, the move list following; and the end-of-game
// dialog's Review opening it.
#include "tests/Game/GUI/GuiFixture.h"

#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/Game/GUI/GUIReplay.h"

#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
    // The move shown in Chinese under its WXF line, in English only.
    EXPECT_EQ(replay->moveChineseText(), "車９平８");
    g_userInfo->languageGame = 0;
    replay->localization();
    EXPECT_EQ(replay->moveChineseText(), "");
}

// A game the player played as black is shown from black's side, as its room showed it: the
// pieces and the last move's marks on the turned board's points.
TEST_F(ReplayTest, AGamePlayedAsBlackIsShownWithBlacksSideAtTheBottom) {
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black ? "played as black" : "played as red");
        GameRecord record = twoCaptures();
        if (black) record.setTag(GameRecord::kPlayerColourTag, GameRecord::kBlack);
        GUIReplay* replay = open(record);
        ASSERT_NE(replay, nullptr);
        const BoardView& board = replay->boardView();
        EXPECT_EQ(board.geometry().flipped(), black);
        // Red's horse, moved last from b0 to c2 (cell 20), stands where the mapping puts it:
        // low on the screen as red's piece, high when black's side is at the bottom.
        FastBoard end;
        std::string error;
        ASSERT_TRUE(record.positionAfter(3, end, error)) << error;
        GameRule rule;
        ASSERT_GE(rule.readFEN(end.fen()), 0);
        const Chess* horse = board.piece(rule.getCell(20)->getIndex());
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ(horse->getPosition(), board.geometry().pointOf(20));
        EXPECT_EQ(board.worldPointOf(20).y < board.worldPointOf(85).y, !black);
        // The last move's marks sit on its two points.
        const auto marks = board.marks().lastMoves();
        ASSERT_EQ(marks.size(), 2u);
        for (const auto& mark : marks) {
            const platform::Node* node = board.marks().nodeOf(mark);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getPosition(), board.geometry().pointOf(mark.cell)) << mark.cell;
        }
        layer_->removeFromParent();
    }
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

namespace {

// Judges each position by its number of pieces, red's view: fewer black pieces is better
// for red.
class CountingEvaluator : public PositionEvaluator {
public:
    bool start(const std::string& fen) override { return board_.load(fen); }
    bool play(const std::string& move) override {
        FastBoard::Move m;
        std::string error;
        if (!MoveNotation::readCoordinates(board_, move, m, error)) return false;
        board_.make(m);
        return true;
    }
    Verdict evaluate(int) override {
        int red = 0;
        for (int cell = 0; cell < 90; ++cell)
            if (const int p = board_.at(cell)) red += FastBoard::sideOf(p) == 0 ? 100 : -100;
        FastBoard::MoveList list;
        board_.legalMoves(list);
        return {board_.sideToMove() == 0 ? red : -red,
                list.size ? Notation::moveText(list.moves[0].from, list.moves[0].to) : "", true};
    }
    void stop() override {}

private:
    FastBoard board_;
};

TEST_F(ReplayTest, AnalysisDrawsTheGraphAndMarksTheMoveThatLostMost) {
    GUIReplay::setEvaluatorFactory([] { return std::make_unique<CountingEvaluator>(); });
    GUIReplay* replay = open(twoCaptures());
    ASSERT_NE(replay, nullptr);
    replay->onButtonRelease(nullptr, GUIReplay::kAnalyse);
    ASSERT_NE(replay->analysis(), nullptr);
    for (int i = 0; i < 20000 && !replay->analysis()->finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(replay->analysis()->finished());
    advance(0.05f);
    const auto& heights = replay->graph().heights();
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_EQ(heights[0], 0.f);
    EXPECT_GT(heights[1], 0.f) << "red took a horse";
    EXPECT_EQ(heights[2], 0.f);
    // Black's rook took the cannon back (no loss); red's cannon took a horse defended by
    // the rook, which lost the cannon: -1 piece net for red at ply 0 is no loss either
    // since the judge counts material; the only loss is black's at ply 0 -> 1? None is
    // marked below the threshold.
    EXPECT_TRUE(replay->mistakes().empty());
    GUIReplay::setEvaluatorFactory({});
}

// Gives the scores it is told, one a position for the side to move, and names h0g2 best.
class ScriptedEvaluator : public PositionEvaluator {
public:
    explicit ScriptedEvaluator(std::vector<int> scores) : scores_(std::move(scores)) {}
    bool start(const std::string&) override { return true; }
    bool play(const std::string&) override { return true; }
    Verdict evaluate(int) override {
        const int score = next_ < scores_.size() ? scores_[next_] : 0;
        ++next_;
        return {score, best_, true};
    }
    void stop() override {}

private:
    std::vector<int> scores_;
    const std::string best_ = "h0g2";
    size_t next_ = 0;
};

TEST_F(ReplayTest, AMoveThatLostMuchIsWrittenWithTheBetterMoveAndMarked) {
    LocalizedStrings::loadText("\"EN_ANALYSE_BETTER\" = \"better\";\n");
    // Red's first move (h2e2) lets red's 0 fall to -400 (black, to move, +400).
    GUIReplay::setEvaluatorFactory([] {
        return std::make_unique<ScriptedEvaluator>(std::vector<int>{0, 400, -400, 400});
    });
    GameRecord r;
    r.moves = {"h2e2", "h9g7", "h0g2"};
    GUIReplay* replay = open(r);
    ASSERT_NE(replay, nullptr);
    replay->onButtonRelease(nullptr, GUIReplay::kAnalyse);
    for (int i = 0; i < 20000 && !replay->analysis()->finished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    advance(0.05f);
    ASSERT_EQ(replay->mistakes().size(), 1u);
    EXPECT_EQ(replay->mistakes()[0].ply, 0u);
    EXPECT_EQ(replay->mistakes()[0].loss, 400);
    replay->onButtonRelease(nullptr, GUIReplay::kFirst);
    replay->onButtonRelease(nullptr, GUIReplay::kNext);
    EXPECT_EQ(replay->moveText(), "1. C2.5   -4.0  better H2+3");
    replay->onButtonRelease(nullptr, GUIReplay::kNext);
    EXPECT_EQ(replay->moveText(), "1. ... H8+7");
    const auto& heights = replay->graph().heights();
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_EQ(heights[0], 0.f);
    EXPECT_LT(heights[1], 0.f) << "black stands better after red's mistake";
    GUIReplay::setEvaluatorFactory({});
}

} // namespace
