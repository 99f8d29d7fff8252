// The dark-chess screen on the null back end: face-down discs on face-down pieces, the
// turn-over of a piece moved for the first time, a face-down piece taken shown face up
// beside the board, take back, and a game left and resumed.
#include "tests/Game/GUI/GuiFixture.h"

#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/GUIDark.h"
#include "Platform/Core/Director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The tests tap cells on a real screen, step frames until its showing is over, then compare the
// pieces on the board with the controller's position. A fixture member holds the screen, so the
// raw pointer from open() is good until close() or the end of the test.
class DarkScreenTest : public GuiFixture {
protected:
    GUIDark* open() {
        layer_ = GUIDark::create(LayerMgr::kDark, LayerMgr::layoutFor(LayerMgr::kDark));
        if (!layer_) return nullptr;
        scene().addChild(layer_);
        return layer_.get();
    }
    // Takes the screen out of the scene and drops the fixture's reference, so a following open()
    // starts from a new screen.
    void close() {
        if (layer_) layer_->removeFromParent();
        layer_.reset();
    }
    // Frames, the screen's time given as the game's loop gives it to the main layer (the
    // computer's answer comes from a worker), until `done` holds, a generous bound.
    template <typename Pred> bool frameUntil(Pred done) {
        // The sleep of a millisecond gives the worker real time to think, since frames alone pass
        // much faster than the time they stand for. The 20000 rounds therefore allow at least 20
        // seconds before giving up.
        for (int i = 0; i < 20000 && !done(); ++i) {
            frames(1);
            if (layer_) layer_->updateByTime(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition met by the last frame still counts.
        return done();
    }
    // The player's move, tapped, and its showing over; the computer's answer too when asked.
    void play(GUIDark& dark, const char* move, bool answer) {
        const auto m = cells(move);
        dark.tapCell(m.from);
        dark.tapCell(m.to);
        ASSERT_TRUE(dark.animating()) << move;
        // Read after the second tap, so the count already holds the player's move: for a first
        // move it is 1, and with the answer the wait is for 2 shown plies. Waiting for the
        // animation alone could stop in the pause before the answer.
        const size_t plies = static_cast<size_t>(dark.controller().plyCount()) + (answer ? 1 : 0);
        ASSERT_TRUE(frameUntil([&] { return !dark.animating() && dark.shownPlies() >= plies; }));
    }
    // Turns move text into its two cells. Tests that need a single cell pass a move from a point
    // to itself, such as "b2b2", and take its from.
    static DarkPosition::Move cells(const char* text) {
        DarkPosition::Move m;
        DarkPosition::Outcome outcome;
        EXPECT_TRUE(DarkPosition::parseMoveText(text, m, outcome)) << text;
        return m;
    }
    static bool shows(const Chess* chess, const std::string& picture) {
        // The cache hands out one texture per path, so comparing pointers tells whether the face
        // shows this very picture. A missing piece, face or texture counts as not shown.
        auto texture = platform::Director::instance().getTextureCache().addImage(picture);
        return chess && texture && chess->getFace() && chess->getFace()->getTexture() == texture;
    }
    // The piece standing on a cell, or null.
    static Chess* pieceOn(const GUIDark& dark, int cell) {
        // Pieces are found by where they stand now, through the view's own geometry, so one in
        // mid-slide is found on the cell it is passing and not on its goal.
        const BoardView& view = dark.boardView();
        for (const auto& child : view.node()->getChildren())
            if (auto* chess = dynamic_cast<Chess*>(child.get());
                chess && view.geometry().cellAt(chess->getPosition()) == cell)
                return chess;
        return nullptr;
    }
    // Every point of the position shows its piece's picture, and no other piece stands.
    static void expectBoardShowsPosition(const GUIDark& dark) {
        const DarkPosition& position = dark.controller().position();
        int pieces = 0;
        for (int cell = 0; cell < 90; ++cell) {
            if (!position.at(cell)) continue;
            ++pieces;
            EXPECT_TRUE(shows(pieceOn(dark, cell), GUIDark::pictureOf(position.at(cell)))) << cell;
        }
        int shown = 0;
        for (const auto& child : dark.boardView().node()->getChildren())
            if (dynamic_cast<Chess*>(child.get())) ++shown;
        // The loop above finds missing or wrong pieces; equal counts also rule out extra ones,
        // such as a taken piece left on the board. Call this only when no move is being shown, as
        // the controller's position may be ahead of the picture.
        EXPECT_EQ(shown, pieces);
    }
    std::shared_ptr<GUIDark> layer_;
};

TEST_F(DarkScreenTest, FaceDownPiecesShowTheirSidesDiscAndTheGeneralsTheirFaces) {
    GUIDark* dark = open();
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(dark->choosingStrength()) << "no kept game: the strength comes first";
    // The screen goes by the id alone, so no real button is needed.
    dark->onButtonRelease(nullptr, GUIDark::kStrength2);
    EXPECT_FALSE(dark->choosingStrength());
    EXPECT_EQ(dark->controller().strength(), 2);
    expectBoardShowsPosition(*dark);
    EXPECT_TRUE(shows(pieceOn(*dark, cells("b2b2").from), "res/Common/Chess/RedDown.png"));
    EXPECT_TRUE(shows(pieceOn(*dark, cells("h7h7").from), "res/Common/Chess/BlackDown.png"));
    EXPECT_TRUE(shows(pieceOn(*dark, cells("e0e0").from), "res/Common/Chess/Red0.png"));
    EXPECT_TRUE(shows(pieceOn(*dark, cells("e9e9").from), "res/Common/Chess/Black0.png"));
}

TEST_F(DarkScreenTest, APieceMovedFirstTurnsOverWithAFlipToItsFace) {
    GUIDark* dark = open();
    ASSERT_NE(dark, nullptr);
    dark->startGame(1, 11);
    const auto m = cells("a3a4");
    // Taken before the taps, because the same object must be watched through the turn while its
    // cell changes.
    Chess* mover = pieceOn(*dark, m.from);
    ASSERT_TRUE(shows(mover, "res/Common/Chess/RedDown.png"));
    dark->tapCell(m.from);
    dark->tapCell(m.to);
    ASSERT_TRUE(dark->animating());
    // The turn is shown by the horizontal scale, which runs from 1 towards 0 and back to 1. The
    // smallest value seen proves that the flip was played and the picture not simply swapped.
    float narrowest = 1.0f;
    ASSERT_TRUE(frameUntil([&] {
        narrowest = std::min(narrowest, mover->getScaleX());
        return !dark->animating();
    }));
    EXPECT_LT(narrowest, 0.2f) << "the piece turns edge-on halfway";
    EXPECT_FLOAT_EQ(mover->getScaleX(), 1.0f);
    const auto& ply = dark->controller().game().plies().front();
    // The outcome names the kind the moved piece turned out to be; zero and above is a real kind.
    // With side 0, the player's, it gives the code whose picture must now show.
    ASSERT_GE(ply.outcome.turned, 0);
    EXPECT_TRUE(shows(pieceOn(*dark, m.to), GUIDark::pictureOf(DarkPosition::code(0, ply.outcome.turned))));
    // The whole board is compared only after the computer's answer, the second ply, has been shown
    // as well.
    ASSERT_TRUE(frameUntil([&] { return dark->shownPlies() == 2 && !dark->animating(); }));
    expectBoardShowsPosition(*dark);
}

TEST_F(DarkScreenTest, AFaceDownPieceTakenStandsBesideTheBoardFaceUp) {
    GUIDark* dark = open();
    ASSERT_NE(dark, nullptr);
    dark->startGame(1, 5);
    // The cannon's point jumps the face-down piece on b7 and takes the one on b9.
    play(*dark, "b2b9", false);
    const auto& ply = dark->controller().game().plies().front();
    // Here it is the taken piece that was uncovered, so its code is built with side 1, the
    // computer's. The list for side 0 holds what that side has taken.
    ASSERT_GE(ply.outcome.uncovered, 0);
    const std::string revealed = GUIDark::pictureOf(DarkPosition::code(1, ply.outcome.uncovered));
    ASSERT_EQ(dark->takenPictures(0), std::vector<std::string>{revealed});
    EXPECT_NE(revealed, "res/Common/Chess/BlackDown.png");
}

TEST_F(DarkScreenTest, TakeBackPutsBothMovesBackFaceDown) {
    GUIDark* dark = open();
    ASSERT_NE(dark, nullptr);
    dark->startGame(1, 9);
    const std::string start = dark->controller().position().writeFEN();
    // The answer is awaited so that there are two plies to take back.
    play(*dark, "b2b9", true);
    dark->onButtonRelease(nullptr, GUIDark::kTakeBack);
    // One press undoes the player's move and the answer together: the position text equals the one
    // from before both, and it is the player's turn again.
    EXPECT_EQ(dark->controller().position().writeFEN(), start);
    // Both lists are checked, since the answer may have taken a piece too.
    EXPECT_TRUE(dark->takenPictures(0).empty());
    EXPECT_TRUE(dark->takenPictures(1).empty());
    expectBoardShowsPosition(*dark);
    EXPECT_TRUE(shows(pieceOn(*dark, cells("b2b2").from), "res/Common/Chess/RedDown.png"));
    EXPECT_TRUE(dark->controller().humanToMove());
}

TEST_F(DarkScreenTest, AGameLeftIsResumedWhereItWas) {
    GUIDark* dark = open();
    ASSERT_NE(dark, nullptr);
    dark->startGame(3, 21);
    play(*dark, "h2e2", true);
    const std::string fen = dark->controller().position().writeFEN();
    // Copied now, because the screen they come from is gone after close().
    const std::vector<std::string> taken[2] = {dark->takenPictures(0), dark->takenPictures(1)};
    close();
    dark = open();
    ASSERT_NE(dark, nullptr);
    // A kept game skips the choice of strength; the new screen takes strength 3, the position and
    // the taken pieces from that game.
    EXPECT_FALSE(dark->choosingStrength());
    EXPECT_EQ(dark->controller().position().writeFEN(), fen);
    EXPECT_EQ(dark->controller().strength(), 3);
    EXPECT_EQ(dark->takenPictures(0), taken[0]);
    EXPECT_EQ(dark->takenPictures(1), taken[1]);
    expectBoardShowsPosition(*dark);
    EXPECT_TRUE(dark->controller().humanToMove());
}

} // namespace
