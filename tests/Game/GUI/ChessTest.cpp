// The piece sprite: the end states of lifting, putting down, shaking and sliding back,
// when their callbacks come, and what a call in the state it leads to does.
#include "tests/support/DirectorFixture.h"

#include "Classes/Game/GUI/Board/BoardGeometry.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/ShakeAction.h"
#include "Platform/Core/Random.h"

#include <cmath>
#include <string>

using platform::Vec2;

namespace {

// Each test starts with a resting piece of index 3 at drawing order 3 in the scene. The tests step
// frames by hand and compare the piece's three parts with the exact values of the resting or the
// lifted state.
class ChessTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        chess_ = Chess::create();
        chess_->setChess(3);
        scene().addChild(chess_, 3);
    }
    void TearDown() override {
        // The fixture's own reference to the piece goes before the base class takes down what the
        // piece was shown in.
        chess_.reset();
        DirectorFixture::TearDown();
    }
    // Frames (of 1/60 s) that cover `seconds`, plus one.
    void run(float seconds) { frames(static_cast<uint64_t>(std::ceil(seconds * 60.0f)) + 1); }

    // The comparison is to float precision, so an animation has to end on its target values and
    // not merely near them.
    static void expectAt(const platform::Node* n, Vec2 pos, float sx, float sy) {
        EXPECT_FLOAT_EQ(n->getPositionX(), pos.x);
        EXPECT_FLOAT_EQ(n->getPositionY(), pos.y);
        EXPECT_FLOAT_EQ(n->getScaleX(), sx);
        EXPECT_FLOAT_EQ(n->getScaleY(), sy);
    }
    // The order 3 is the one the fixture gave its piece. A test that sets up another index must
    // put the order back to 3 before calling this.
    void expectResting() {
        EXPECT_FALSE(chess_->isLifted());
        expectAt(chess_->getShadow(), {-4, -7}, 1, 1);
        expectAt(chess_->getBase(), {0, 0}, 1, 1);
        expectAt(chess_->getFace(), {0, 2}, 1, 1);
        EXPECT_EQ(chess_->getShadow()->getOpacity(), 255);
        EXPECT_EQ(chess_->getLocalZOrder(), 3);
    }
    // Lifting raises and enlarges the disc and the face, while the shadow drops away, shrinks and
    // fades from 255 to 100. The raised drawing order belongs to this state too.
    void expectLifted() {
        EXPECT_TRUE(chess_->isLifted());
        expectAt(chess_->getShadow(), {-6, -12}, 0.9f, 0.7f);
        expectAt(chess_->getBase(), {0, 20}, 1.3f, 1.3f);
        expectAt(chess_->getFace(), {0, 28}, 1.3f, 1.3f);
        EXPECT_EQ(chess_->getShadow()->getOpacity(), 100);
        EXPECT_EQ(chess_->getLocalZOrder(), Chess::kLiftedZOrder);
    }

    std::shared_ptr<Chess> chess_;
};

TEST_F(ChessTest, SetChessBuildsShadowDiscAndFaceInDrawingOrder) {
    chess_->setChess(20); // a second set-up replaces the first parts
    // Three children and not six: setting up again removes the earlier parts. Their order matters,
    // since siblings of equal local order are drawn as they were added, the shadow lowest.
    ASSERT_EQ(chess_->getChildrenCount(), 3u);
    EXPECT_EQ(chess_->getChildren()[0].get(), chess_->getShadow());
    EXPECT_EQ(chess_->getChildren()[1].get(), chess_->getBase());
    EXPECT_EQ(chess_->getChildren()[2].get(), chess_->getFace());
    EXPECT_EQ(chess_->getIndex(), 20);
    chess_->setLocalZOrder(3);
    expectResting();
    chess_->reset();
    EXPECT_EQ(chess_->getChildrenCount(), 0u);
    EXPECT_EQ(chess_->getBase(), nullptr);
}

TEST_F(ChessTest, FacePictureOfEachSideAndKind) {
    // Indexes 0 to 15 are red and 16 to 31 black. The digit in the picture's name is the kind, not
    // the index: 1 gives Red4, while 9 gives Red1.
    const struct {
        int index;
        const char* path;
    } cases[] = {{0, "res/Common/Chess/Red0.png"},    {1, "res/Common/Chess/Red4.png"},
                 {5, "res/Common/Chess/Red3.png"},    {9, "res/Common/Chess/Red1.png"},
                 {15, "res/Common/Chess/Red6.png"},   {16, "res/Common/Chess/Black0.png"},
                 {19, "res/Common/Chess/Black5.png"}, {24, "res/Common/Chess/Black2.png"},
                 {31, "res/Common/Chess/Black6.png"}};
    for (const auto& c : cases)
        EXPECT_EQ(Chess::getResource(c.index), c.path) << c.index;
}

TEST_F(ChessTest, UpLiftsInATenthOfASecondAndThenCallsBack) {
    int calls = 0;
    chess_->up([&] { ++calls; });
    // The state and the drawing order change within the call itself; only the look of the parts
    // takes time.
    EXPECT_TRUE(chess_->isLifted());
    EXPECT_EQ(chess_->getLocalZOrder(), Chess::kLiftedZOrder);
    // Three frames are 0.05 s, half of the lift, so the callback must not have come yet.
    frames(3);
    EXPECT_EQ(calls, 0);
    run(Chess::kMoveTime);
    EXPECT_EQ(calls, 1);
    expectLifted();
    // Half a second more shows that the callback comes once and is not repeated.
    frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(ChessTest, DownAfterUpRestsAgainAtItsIndexOrder) {
    chess_->up(nullptr);
    run(Chess::kMoveTime);
    int calls = 0;
    chess_->down([&] { ++calls; });
    // As with up(), the state flips at the call, before the parts have come down.
    EXPECT_FALSE(chess_->isLifted());
    run(Chess::kMoveTime);
    EXPECT_EQ(calls, 1);
    expectResting();
}

TEST_F(ChessTest, CallInTheStateItLeadsToOnlyCallsBack) {
    // Resting: down. Lifted: up.
    for (bool lifted : {false, true}) {
        if (lifted) {
            chess_->up(nullptr);
            run(Chess::kMoveTime);
        }
        int calls = 0;
        if (lifted)
            chess_->up([&] { ++calls; });
        else
            chess_->down([&] { ++calls; });
        // No frame has run since the call, so the callback came from within it. A caller must be
        // ready for that, as in the other state it comes only after the animation.
        EXPECT_EQ(calls, 1) << lifted;
        // No running actions means that the call started no second animation over parts already in
        // place.
        EXPECT_EQ(chess_->getShadow()->getNumberOfRunningActions(), 0u) << lifted;
        EXPECT_EQ(chess_->getBase()->getNumberOfRunningActions(), 0u) << lifted;
        if (lifted)
            expectLifted();
        else
            expectResting();
        // The first pass makes this call on a resting piece and the second on a lifted one, so
        // both ways through down() meet an empty callback.
        chess_->down(nullptr); // an empty callback is allowed
    }
}

TEST_F(ChessTest, DownRightAfterUpEndsResting) {
    int ups = 0, downs = 0;
    chess_->up([&] { ++ups; });
    // Two frames leave the lift unfinished when down() comes.
    frames(2);
    chess_->down([&] { ++downs; });
    run(Chess::kMoveTime);
    // The lift that was cut short still gives its callback, exactly once, so code waiting on up()
    // is not left hanging.
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
    expectResting();
}

TEST_F(ChessTest, ShakeMovesAroundItsPlaceAndComesBack) {
    // A fixed seed makes the random offsets the same on each run, so the check that the piece
    // moved cannot fail by chance.
    platform::Random::seed(7);
    chess_->setPosition(100, 200);
    int calls = 0;
    chess_->shake([&] { ++calls; });
    EXPECT_FALSE(chess_->canShake());
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        const Vec2 p = chess_->getPosition();
        // The strength bounds the offset on each axis separately, measured from the place where
        // the shake began.
        EXPECT_LE(std::fabs(p.x - 100), Chess::kShakeStrength);
        EXPECT_LE(std::fabs(p.y - 200), Chess::kShakeStrength);
        moved = moved || p.x != 100 || p.y != 200;
    }
    EXPECT_TRUE(moved);
    // A second shake while the first runs: refused, its callback never called.
    int refused = 0;
    chess_->shake([&] { ++refused; });
    run(Chess::kShakeTime);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(refused, 0);
    // The piece can shake again only after the first shake has ended, and by then it stands
    // exactly on its old place, so repeated shakes do not make it drift.
    EXPECT_TRUE(chess_->canShake());
    EXPECT_FLOAT_EQ(chess_->getPositionX(), 100);
    EXPECT_FLOAT_EQ(chess_->getPositionY(), 200);
    // After the end a new shake runs again.
    chess_->shake([&] { ++calls; });
    run(Chess::kShakeTime);
    EXPECT_EQ(calls, 2);
}

TEST_F(ChessTest, ShakeStoppedEarlyPutsTheNodeBack) {
    auto node = platform::Node::create();
    node->setPosition(10, 20);
    scene().addChild(node);
    // One second long, 3 across and 0 up and down; the five frames below stop well short of its
    // end.
    node->runAction(ShakeAction::create(1.0f, 3.0f, 0.0f));
    frames(5);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20); // no vertical strength
    // Stopping the action must itself restore the position, as the action gets no further frame in
    // which to do it.
    node->stopAllActions();
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20);
}

TEST_F(ChessTest, UndoMoveOnARestingPieceLiftsWaitsSlidesAndPutsDown) {
    const BoardGeometry board;
    // Cells 22 and 85 share column 4, in rows 2 and 9, so the slide changes only y. Seven rows
    // take 420 / 74 * 0.05, about 0.28 s.
    const Vec2 from = board.pointOf(22);
    const Vec2 to = board.pointOf(85);
    const float slide = BoardGeometry::slideSeconds(22, 85);
    chess_->setPosition(from);
    chess_->undoMove(to, slide);
    EXPECT_TRUE(chess_->isLifted());
    // Still waiting for the lift: not moved yet.
    frames(5);
    EXPECT_FLOAT_EQ(chess_->getPositionX(), from.x);
    EXPECT_FLOAT_EQ(chess_->getPositionY(), from.y);
    // Half-way through the slide: between the two points, lifted.
    run(Chess::kMoveTime - 5.0f / 60 + slide / 2);
    EXPECT_TRUE(chess_->isLifted());
    EXPECT_GT(chess_->getPositionY(), from.y);
    EXPECT_LT(chess_->getPositionY(), to.y);
    run(slide / 2 + Chess::kMoveTime);
    EXPECT_FLOAT_EQ(chess_->getPositionX(), to.x);
    EXPECT_FLOAT_EQ(chess_->getPositionY(), to.y);
    expectResting();
}

TEST_F(ChessTest, UndoMoveOnALiftedPieceSlidesAtOnce) {
    chess_->up(nullptr);
    run(Chess::kMoveTime);
    const BoardGeometry board;
    const Vec2 to = board.pointOf(4);
    chess_->setPosition(board.pointOf(13));
    chess_->undoMove(to, BoardGeometry::slideSeconds(13, 4));
    // The slide of one row takes about 0.04 s, so this runs four frames, about 0.07 s. A wait for
    // a lift of a tenth of a second would not even be over by then.
    run(BoardGeometry::slideSeconds(13, 4));
    EXPECT_FLOAT_EQ(chess_->getPositionX(), to.x);
    EXPECT_FLOAT_EQ(chess_->getPositionY(), to.y);
    // The putting down has begun as the slide ended, so the state is already resting while the
    // parts need another kMoveTime.
    EXPECT_FALSE(chess_->isLifted());
    run(Chess::kMoveTime);
    expectResting();
}

} // namespace
