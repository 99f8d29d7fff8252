// GameRule: move generation by piece, facing kings, attacks, playing and taking back
// moves, the trial-move legality test and the draw rule.
#include "Classes/Game/Logic/GameRule.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/Utility.h"
#include "tests/Game/Logic/FenBuilder.h"

#include <gtest/gtest.h>

namespace {

// Targets of the generated moves that start on `from`, in generation order.
std::vector<int> targetsFrom(GameRule& rule, int side, int from) {
    // A vector keeps order and repeats, so comparing it with a table also catches a move generated
    // twice or in another place.
    std::vector<int> out;
    for (const auto& m : rule.GenMove(side))
        if (m->from()->getCellId() == from) out.push_back(m->to()->getCellId());
    return out;
}

// Plays the legal move from -> to the way the game controller does: found in GenMove.
std::shared_ptr<GameMove> findMove(GameRule& rule, int side, int from, int to) {
    // The result is the generated object itself, which move() then stores in the history and marks
    // when it gives check. It is null when the move is not legal in the current position.
    for (const auto& m : rule.GenMove(side))
        if (m->from()->getCellId() == from && m->to()->getCellId() == to) return m;
    return nullptr;
}

// Holds the piece number on each point, or -1 where it is empty. Two equal lists mean that the
// same individual pieces stand on the same points, not just pieces of the same kind.
std::vector<int> boardIndices(const GameRule& rule) {
    std::vector<int> out;
    for (int id = 0; id < 90; ++id)
        out.push_back(rule.getCell(id)->getIndex());
    return out;
}

class GameRuleTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    // The mute is set on Log itself and not on an object of the test, so it would carry over into
    // later tests if it were not lifted here.
    void TearDown() override { Log::setMuted(false); }
};

} // namespace

TEST_F(GameRuleTest, CreatedEmpty) {
    auto rule = GameRule::create();
    for (int id = 0; id < 90; ++id) {
        ASSERT_NE(rule->getCell(id), nullptr);
        EXPECT_EQ(rule->getCell(id)->getCellId(), id);
        EXPECT_TRUE(rule->getCell(id)->isEmpty());
    }
    // Valid ids run from 0 to 89; the first id past either end gives null instead of a cell.
    EXPECT_EQ(rule->getCell(90), nullptr);
    EXPECT_EQ(rule->getCell(-1), nullptr);
    EXPECT_TRUE(rule->getHistory()->isEmpty());
    EXPECT_EQ(rule->getQuietPlies(), 0);
    EXPECT_EQ(rule->getPieceCount(0, 6), 0);
    // Without kings the attack test looks at the last palace point.
    EXPECT_EQ(rule->getPosKing(0), 23);
    // 23 is f2 and 86 is f9, so even without a king the answer is a point on the board that
    // getCell can look up.
    EXPECT_EQ(rule->getPosKing(1), 86);
}

TEST_F(GameRuleTest, StartPosition) {
    auto rule = GameRule::create();
    rule->resetGameBoard();
    // The position in this array is the piece number: 0 to 15 are red and 16 to 31 black, each
    // side in the order king, rooks, cannons, horses, elephants, advisors, pawns. Black's number
    // is red's plus 16, so the cannons are 3 and 4 for red, 19 and 20 for black. Later tests rely
    // on these numbers.
    const int startCell[32] = {4,  0,  8,  19, 25, 1,  7,  2,  6,  3,  5,  27, 29, 31, 33, 35,
                               85, 81, 89, 64, 70, 82, 88, 83, 87, 84, 86, 54, 56, 58, 60, 62};
    for (int index = 0; index < 32; ++index)
        EXPECT_EQ(rule->getCell(startCell[index])->getIndex(), index);
    // These are kinds, not piece numbers, and their order differs: kind 3 is the horse and 4 the
    // rook, although the rooks come first among the piece numbers.
    const int counts[7] = {1, 2, 2, 2, 2, 2, 5};
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 7; ++kind)
            EXPECT_EQ(rule->getPieceCount(side, kind), counts[kind]);
    const auto moves = rule->GenMove(0);
    // Two cannons with 12 moves each give 24, the pawns 5, the rooks, horses and elephants 4 per
    // pair, the advisors 2 and the king 1: 24 + 5 + 12 + 2 + 1 = 44.
    ASSERT_EQ(moves.size(), 44u);
    // The list does not follow piece numbers: it opens with the rook on a0, number 1, although the
    // king, number 0, can move as well.
    EXPECT_EQ(moves.front()->from()->getCellId(), 0);
    EXPECT_EQ(moves.front()->to()->getCellId(), 9);
    EXPECT_EQ(rule->getGeneratedMoves().size(), 44u);
    EXPECT_EQ(rule->GenMove(1).size(), 44u);
    EXPECT_EQ(rule->getPosKing(0), 4);
    EXPECT_EQ(rule->getPosKing(1), 85);
    // isCheckMate tells whether that side's king is attacked now; it does not ask whether the side
    // has a reply left.
    EXPECT_FALSE(rule->isCheckMate(0));
    EXPECT_FALSE(rule->isCheckMate(1));
}

TEST_F(GameRuleTest, GeneratedMovesAreSnapshotsNotBoardCells) {
    auto rule = GameRule::create();
    rule->resetGameBoard();
    const auto moves = rule->GenMove(0);
    // The cells in a move are copies, so they go on telling what stood on both points after the
    // board has changed. Here they hold piece 1, the rook, and -1 for the empty target.
    EXPECT_NE(moves.front()->from().get(), rule->getCell(0).get());
    EXPECT_EQ(moves.front()->from()->getIndex(), 1);
    EXPECT_EQ(moves.front()->to()->getIndex(), -1);
    EXPECT_FALSE(moves.front()->isCheckMate());
}

// Moves of one piece, in generation order, on boards with the kings out of the way
// (red on d0, black on f9) unless the case is about them.
TEST_F(GameRuleTest, PieceMovesTable) {
    // The fen's side letter must agree with `side`, because readFEN returns the side to move (0
    // red, 1 black) and the loop asserts that the two are equal.
    struct Case {
        const char* what;
        std::string fen;
        int side, from;
        std::vector<int> targets;
    };
    // Targets are listed in the order they are generated, and pawns show that it is mirrored:
    // red's on e6 gives left, right, forward (57, 59, 67), black's on e4 gives right, left,
    // forward (41, 39, 31). The horse on e4 loses both d6 and f6 (57, 59) when e5 is filled, as
    // the two jumps share that leg. The elephant on g4 has only e2 and i2 because g4's other
    // diagonals cross the river, and a piece on f3 takes away e2.
    const Case cases[] = {
        {"red pawn before the river: forward only", fenOf({{3, 'K'}, {86, 'k'}, {27, 'P'}}), 0, 27, {36}},
        {"red pawn on row 4: forward only", fenOf({{3, 'K'}, {86, 'k'}, {38, 'P'}}), 0, 38, {47}},
        {"red pawn across the river: sideways and forward",
         fenOf({{3, 'K'}, {86, 'k'}, {58, 'P'}}),
         0,
         58,
         {57, 59, 67}},
        {"red pawn on the edge file", fenOf({{3, 'K'}, {86, 'k'}, {45, 'P'}}), 0, 45, {46, 54}},
        {"red pawn on the last row: sideways only", fenOf({{3, 'K'}, {86, 'k'}, {82, 'P'}}), 0, 82, {81, 83}},
        {"black pawn before the river", fenOf({{3, 'K'}, {86, 'k'}, {56, 'p'}}, 'b'), 1, 56, {47}},
        {"black pawn across the river", fenOf({{3, 'K'}, {86, 'k'}, {40, 'p'}}, 'b'), 1, 40, {41, 39, 31}},
        {"black pawn on red's back row", fenOf({{3, 'K'}, {86, 'k'}, {0, 'p'}}, 'b'), 1, 0, {1}},
        {"elephant stays on its own half", fenOf({{3, 'K'}, {86, 'k'}, {42, 'E'}}), 0, 42, {22, 26}},
        {"elephant with a blocked eye", fenOf({{3, 'K'}, {86, 'k'}, {42, 'E'}, {32, 'P'}}), 0, 42, {26}},
        {"black elephant stays on its own half",
         fenOf({{3, 'K'}, {86, 'k'}, {47, 'e'}}, 'b'),
         1,
         47,
         {63, 67}},
        {"horse in the open",
         fenOf({{3, 'K'}, {86, 'k'}, {40, 'H'}}),
         0,
         40,
         {33, 29, 23, 21, 47, 51, 57, 59}},
        {"horse with its forward leg blocked",
         fenOf({{3, 'K'}, {86, 'k'}, {40, 'H'}, {49, 'p'}}),
         0,
         40,
         {33, 29, 23, 21, 47, 51}},
        {"horse in the corner", fenOf({{3, 'K'}, {86, 'k'}, {0, 'H'}}), 0, 0, {11, 19}},
        {"advisor from the palace centre", fenOf({{3, 'K'}, {86, 'k'}, {13, 'A'}}), 0, 13, {5, 21, 23}},
        {"advisor on a corner stays in the palace", fenOf({{4, 'K'}, {86, 'k'}, {5, 'A'}}), 0, 5, {13}},
        {"king in the palace corner", fenOf({{3, 'K'}, {86, 'k'}}), 0, 3, {4, 12}},
        {"rook stops at pieces, captures the enemy one",
         fenOf({{3, 'K'}, {86, 'k'}, {36, 'R'}, {38, 'P'}, {63, 'p'}}),
         0,
         36,
         {37, 27, 18, 9, 0, 45, 54, 63}},
        // Cannon on a4: b4 is adjacent (no capture), d4 behind the b4 screen is taken;
        // a2 behind an own screen is taken; a8 lies behind two screens.
        {"cannon captures over exactly one screen",
         fenOf({{86, 'k'},
                {72, 'r'},
                {63, 'H'},
                {54, 'p'},
                {36, 'C'},
                {37, 'p'},
                {39, 'h'},
                {40, 'p'},
                {27, 'P'},
                {18, 'h'},
                {3, 'K'}}),
         0,
         36,
         {39, 18, 45}},
        {"piece between facing kings keeps to the file",
         fenOf({{85, 'k'}, {49, 'c'}, {4, 'K'}}, 'b'),
         1,
         49,
         {40, 31, 22, 13, 58, 67, 76}},
        {"king behind a screen may step along the file",
         fenOf({{85, 'k'}, {49, 'c'}, {4, 'K'}}, 'b'),
         1,
         85,
         {76, 84, 86}},
        {"king may not step onto the other king's open file", fenOf({{84, 'k'}, {4, 'K'}}), 0, 4, {5, 13}},
        {"horse between facing kings cannot move", fenOf({{85, 'k'}, {40, 'H'}, {4, 'K'}}), 0, 40, {}},
        {"pinned rook may capture its attacker",
         fenOf({{85, 'k'}, {76, 'r'}, {40, 'R'}, {4, 'K'}}, 'b'),
         1,
         76,
         {67, 58, 49, 40}},
        // The rook stands on the leg of a horse that would attack the king: off every
        // line of the king, it may still only take the horse.
        {"rook on a horse's leg next to the king may only take the horse",
         fenOf({{84, 'k'}, {23, 'h'}, {14, 'R'}, {4, 'K'}}),
         0,
         14,
         {23}},
        {"a piece may not step between the king and a cannon, becoming its screen",
         fenOf({{84, 'k'}, {49, 'c'}, {20, 'H'}, {4, 'K'}}),
         0,
         20,
         {9, 3, 1, 27, 37, 39}},
    };
    for (const auto& c : cases) {
        GameRule rule;
        // ASSERT stops the whole table at a text that cannot be read, since the target list would
        // then say nothing about the case.
        ASSERT_EQ(rule.readFEN(c.fen), c.side) << c.what << ": " << c.fen;
        // The generator returns only legal moves, so a pinned piece shows up here as a shorter or
        // empty list.
        EXPECT_EQ(targetsFrom(rule, c.side, c.from), c.targets) << c.what << ": " << c.fen;
    }
}

TEST_F(GameRuleTest, AttackTable) {
    // `side` is the side whose king is tested, not the side to move. Red is to move in every text,
    // so this reader also accepts a position in which the side that is not to move stands in
    // check.
    struct Case {
        const char* what;
        std::string fen;
        int side;
        bool attacked;
    };
    // Horses are tested from d7 and c8 against e9; d8 (75) is the leg in both cases, so one pawn
    // there blocks either. The horse on d6 that attacks e8 has its leg on d7, so the pawn on e6
    // does not matter. Pawns attack forward and sideways only: red's on e8 hits e9, but not a king
    // on e7 that it has already passed. A cannon needs exactly one piece between, of either side.
    const Case cases[] = {
        {"rook on the open file", fenOf({{85, 'k'}, {49, 'R'}, {3, 'K'}}), 1, true},
        {"rook behind a piece", fenOf({{85, 'k'}, {76, 'a'}, {49, 'R'}, {3, 'K'}}), 1, false},
        {"rook on the same row", fenOf({{85, 'k'}, {81, 'R'}, {3, 'K'}}), 1, true},
        {"cannon with one screen", fenOf({{85, 'k'}, {76, 'a'}, {49, 'C'}, {3, 'K'}}), 1, true},
        {"cannon with an own-side screen", fenOf({{85, 'k'}, {58, 'P'}, {49, 'C'}, {3, 'K'}}), 1, true},
        {"cannon without a screen", fenOf({{85, 'k'}, {49, 'C'}, {3, 'K'}}), 1, false},
        {"cannon with two screens", fenOf({{85, 'k'}, {76, 'a'}, {67, 'e'}, {49, 'C'}, {3, 'K'}}), 1, false},
        {"cannon next to the king", fenOf({{85, 'k'}, {76, 'C'}, {3, 'K'}}), 1, false},
        {"horse with a free leg", fenOf({{85, 'k'}, {66, 'H'}, {3, 'K'}}), 1, true},
        {"horse with a blocked leg", fenOf({{85, 'k'}, {66, 'H'}, {75, 'P'}, {3, 'K'}}), 1, false},
        {"horse two columns away", fenOf({{85, 'k'}, {74, 'H'}, {3, 'K'}}), 1, true},
        {"horse two columns away, leg blocked", fenOf({{85, 'k'}, {74, 'H'}, {75, 'P'}, {3, 'K'}}), 1, false},
        {"a piece beside the horse off its path does not block",
         fenOf({{76, 'k'}, {57, 'H'}, {58, 'p'}, {3, 'K'}}), 1, true},
        {"red pawn in front of the black king", fenOf({{85, 'k'}, {76, 'P'}, {3, 'K'}}), 1, true},
        {"red pawn beside the black king", fenOf({{85, 'k'}, {84, 'P'}, {3, 'K'}}), 1, true},
        {"red pawn behind the black king", fenOf({{67, 'k'}, {76, 'P'}, {3, 'K'}}), 1, false},
        {"red pawn two points away", fenOf({{85, 'k'}, {67, 'P'}, {3, 'K'}}), 1, false},
        {"red pawn diagonal", fenOf({{85, 'k'}, {75, 'P'}, {3, 'K'}}), 1, false},
        {"black pawn in front of the red king", fenOf({{85, 'k'}, {12, 'p'}, {3, 'K'}}), 0, true},
        {"black pawn beside the red king", fenOf({{85, 'k'}, {4, 'p'}, {3, 'K'}}), 0, true},
        {"black pawn behind the red king", fenOf({{85, 'k'}, {3, 'p'}, {12, 'K'}}), 0, false},
        {"own rook does not attack", fenOf({{85, 'k'}, {49, 'r'}, {3, 'K'}}), 1, false},
        {"kings facing on an open file: black", fenOf({{85, 'k'}, {4, 'K'}}), 1, true},
        {"kings facing on an open file: red", fenOf({{85, 'k'}, {4, 'K'}}), 0, true},
        {"kings on one file with a piece between", fenOf({{85, 'k'}, {40, 'p'}, {4, 'K'}}), 0, false},
        {"advisor and elephant do not give check", fenOf({{85, 'k'}, {75, 'A'}, {67, 'E'}, {3, 'K'}}), 1,
         false},
    };
    for (const auto& c : cases) {
        GameRule rule;
        ASSERT_GE(rule.readFEN(c.fen), 0) << c.fen;
        EXPECT_EQ(rule.isCheckMate(c.side), c.attacked) << c.what << ": " << c.fen;
        // Both ways of asking must agree: one finds the king itself, the other is given the king's
        // point.
        EXPECT_EQ(rule.checkAttach(rule.getPosKing(c.side), c.side), c.attacked) << c.what;
    }
}

TEST_F(GameRuleTest, CheckAttachOfAnEmptyPointIgnoresTheFacingKing) {
    GameRule rule;
    ASSERT_EQ(rule.readFEN(fenOf({{85, 'k'}, {3, 'K'}}, 'r')), 0);
    // The red king on d0 "sees" d9, but only a point holding a king is attacked that way.
    EXPECT_FALSE(rule.checkAttach(84, 1));
    // A second reading replaces the whole board: the king now stands on e0 and a rook has its
    // former place on d0, looking up the open file to d9.
    ASSERT_EQ(rule.readFEN(fenOf({{85, 'k'}, {3, 'R'}, {4, 'K'}}, 'r')), 0);
    // The second argument is the side that would be attacked, so the same rook counts against
    // black (1) and not against red (0), and the point itself may be empty.
    EXPECT_TRUE(rule.checkAttach(84, 1));
    EXPECT_FALSE(rule.checkAttach(84, 0)); // red's own rook
}

TEST_F(GameRuleTest, CheckmateAndStalemateLeaveNoMoves) {
    // Both endings leave no move, so `inCheck` is the only thing that separates mate from
    // stalemate.
    struct Case {
        const char* what;
        std::string fen;
        bool inCheck;
    };
    // In each case the black king on d9 can only think of d8 and e9. The rook on d0 covers the d
    // file and the rook on a8 covers d8, while e9 would face the red king along the open e file.
    // In the last case the pawn on e8 covers both points by itself, sideways and forward, and no
    // pawn touches d9.
    const Case cases[] = {
        {"rook mate with the red king guarding e9", fenOf({{84, 'k'}, {3, 'R'}, {4, 'K'}}, 'b'), true},
        {"stalemate: rook on row 8, red king guarding e9", fenOf({{84, 'k'}, {72, 'R'}, {4, 'K'}}, 'b'),
         false},
        {"stalemate by pawns", fenOf({{84, 'k'}, {76, 'P'}, {66, 'P'}, {68, 'P'}, {4, 'K'}}, 'b'), false},
    };
    for (const auto& c : cases) {
        GameRule rule;
        ASSERT_EQ(rule.readFEN(c.fen), 1) << c.fen;
        // GenMove has to test the king's safety for each move to come out empty here, since the
        // king has steps that are free of pieces.
        EXPECT_TRUE(rule.GenMove(1).empty()) << c.what;
        EXPECT_TRUE(rule.getGeneratedMoves().empty());
        EXPECT_EQ(rule.isCheckMate(1), c.inCheck) << c.what;
        // The side is passed in, so red's moves can be generated although the text has black to
        // move.
        EXPECT_FALSE(rule.GenMove(0).empty());
    }
}

TEST_F(GameRuleTest, MoveReturnsTheCaptureAndUndoRestoresIt) {
    auto rule = GameRule::create();
    rule->resetGameBoard();
    const auto before = boardIndices(*rule);
    auto capture = findMove(*rule, 0, 25, 88); // cannon h2 takes the horse on h9 over h7
    ASSERT_NE(capture, nullptr);
    // move() returns the number of the taken piece; 22 is black's second horse, from h9.
    EXPECT_EQ(rule->move(capture), 22);
    // The cannon now stands on black's back rank, but the elephant on g9 and the advisor on f9 are
    // two screens before the king on e9, so it gives no check.
    EXPECT_FALSE(capture->isCheckMate());
    EXPECT_EQ(rule->getCell(88)->getIndex(), 4);
    EXPECT_TRUE(rule->getCell(25)->isEmpty());
    EXPECT_EQ(rule->getPieceCount(1, 3), 1);
    EXPECT_EQ(rule->getQuietPlies(), 0);
    ASSERT_FALSE(rule->getHistory()->isEmpty());
    // The history keeps the very object that was played, not a copy, which is why the pointers
    // compare equal here and after undo().
    EXPECT_TRUE(rule->getHistory()->back() == capture);

    auto quiet = findMove(*rule, 1, 81, 72);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(rule->move(quiet), -1);
    EXPECT_EQ(rule->getQuietPlies(), 1);

    // Moves come back last first, so the rook's step has to be undone before the capture.
    auto undone = rule->undo();
    ASSERT_NE(undone, nullptr);
    EXPECT_TRUE(undone == quiet);
    undone = rule->undo();
    ASSERT_NE(undone, nullptr);
    EXPECT_TRUE(undone == capture);
    EXPECT_EQ(boardIndices(*rule), before);
    EXPECT_EQ(rule->getPieceCount(1, 3), 2);
    EXPECT_TRUE(rule->getHistory()->isEmpty());
    EXPECT_EQ(rule->getQuietPlies(), 0); // back to the count before the capture
    EXPECT_EQ(rule->undo(), nullptr);    // nothing left: no move, no change
    EXPECT_EQ(boardIndices(*rule), before);
}

TEST_F(GameRuleTest, MoveSetsTheCheckFlagAndResetsTheQuietCount) {
    GameRule rule;
    ASSERT_EQ(rule.readFEN(fenOf({{84, 'k'}, {0, 'R'}, {4, 'K'}, {62, 'p'}})), 0);
    // The result of findMove goes in unchecked here: a null move would change nothing, and the
    // count of 2 below would then be wrong.
    rule.move(findMove(rule, 0, 0, 1));
    rule.move(findMove(rule, 1, 62, 53));
    EXPECT_EQ(rule.getQuietPlies(), 2);
    auto quiet = findMove(rule, 0, 1, 10);
    ASSERT_NE(quiet, nullptr);
    rule.move(quiet); // rook b0-b1: no check yet
    EXPECT_FALSE(quiet->isCheckMate());
    EXPECT_EQ(rule.getQuietPlies(), 3);
    rule.move(findMove(rule, 1, 53, 44));
    // The rook goes from b1 to d1 and looks up the empty d file to d9. It takes nothing, so the
    // return value is -1 and only the check can set the count back to 0.
    auto mate = findMove(rule, 0, 10, 12); // rook to d1, on the black king's file
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(rule.move(mate), -1);
    EXPECT_TRUE(mate->isCheckMate());
    EXPECT_TRUE(rule.getHistory()->back()->isCheckMate());
    EXPECT_EQ(rule.getQuietPlies(), 0);
    EXPECT_TRUE(rule.isCheckMate(1));
}

TEST_F(GameRuleTest, MoveWithoutCellsChangesNothing) {
    GameRule rule;
    rule.resetGameBoard();
    const auto before = boardIndices(rule);
    EXPECT_EQ(rule.move(nullptr), -1);
    // A created move has no cells until they are set. The -1 is also what a move without a capture
    // returns, so the result alone does not tell a caller that nothing was played.
    EXPECT_EQ(rule.move(GameMove::create()), -1);
    EXPECT_EQ(boardIndices(rule), before);
    EXPECT_TRUE(rule.getHistory()->isEmpty());
}

TEST_F(GameRuleTest, TrialMoveAndLegalityTest) {
    GameRule rule;
    ASSERT_EQ(rule.readFEN(fenOf({{85, 'k'}, {49, 'c'}, {4, 'K'}, {22, 'R'}}, 'b')), 1);
    const auto before = boardIndices(rule);
    // The cannon between the kings may move along the file but not off it.
    EXPECT_TRUE(rule.moveInvalid(rule.getCell(49), rule.getCell(58)));
    // moveInvalid answers true when the move is allowed. With the cannon on d5, the red rook on e2
    // would have an open line to the king on e9, so the answer is false, and the board must be
    // back as it was afterwards.
    EXPECT_FALSE(rule.moveInvalid(rule.getCell(49), rule.getCell(48)));
    EXPECT_EQ(boardIndices(rule), before);
    EXPECT_TRUE(rule.getHistory()->isEmpty());
    // For a move that is not allowed genPush still returns an object, but one without cells;
    // callers have to test from() rather than the pointer.
    EXPECT_FALSE(rule.genPush(rule.getCell(49), rule.getCell(48))->from());
    auto ok = rule.genPush(rule.getCell(49), rule.getCell(31));
    ASSERT_TRUE(ok->from());
    EXPECT_EQ(ok->to()->getCellId(), 31);

    // makeMove records a snapshot and updates the counts; unMakeMove restores both.
    rule.makeMove(rule.getCell(49),
                  rule.getCell(22)); // the cannon takes the rook (over nothing: a trial move)
    // makeMove plays what it is given without asking whether the piece can move that way. Number
    // 19 is black's first cannon.
    EXPECT_EQ(rule.getCell(22)->getIndex(), 19);
    EXPECT_EQ(rule.getPieceCount(0, 4), 0);
    ASSERT_FALSE(rule.getHistory()->isEmpty());
    // The cell now holds the cannon, while the snapshot in the history still says 1, the taken
    // rook; unMakeMove needs that number to put it back.
    EXPECT_EQ(rule.getHistory()->back()->to()->getIndex(), 1);
    rule.unMakeMove();
    EXPECT_EQ(boardIndices(rule), before);
    EXPECT_EQ(rule.getPieceCount(0, 4), 1);
    EXPECT_TRUE(rule.getHistory()->isEmpty());
}

TEST_F(GameRuleTest, DrawAfterExactlyFiftyQuietPlies) {
    GameRule rule;
    ASSERT_EQ(rule.readFEN(fenOf({{84, 'k'}, {0, 'R'}, {5, 'K'}})), 0);
    // Red's rook shuttles a0-a1, black's king d9-d8, never giving check.
    const int red[2][2] = {{0, 9}, {9, 0}};
    const int black[2][2] = {{84, 75}, {75, 84}};
    // Plies count from 1, so odd ones are red's. The leg changes every two plies and the position
    // repeats every four, which shows that repetition by itself does not make canDraw() true.
    for (int ply = 1; ply <= 51; ++ply) {
        const int side = (ply - 1) % 2;
        const int leg = ((ply - 1) / 2) % 2;
        const auto& fromTo = side == 0 ? red[leg] : black[leg];
        auto m = findMove(rule, side, fromTo[0], fromTo[1]);
        ASSERT_NE(m, nullptr) << ply;
        rule.move(m);
        EXPECT_EQ(rule.getQuietPlies(), ply);
        // The draw is offered at 50 and no longer at 51, so a caller has to ask after every ply or
        // miss it.
        EXPECT_EQ(rule.canDraw(), ply == 50) << ply;
    }
}

TEST_F(GameRuleTest, TakingMovesBackRestoresTheQuietCount) {
    GameRule rule;
    ASSERT_EQ(rule.readFEN(fenOf({{84, 'k'}, {0, 'R'}, {5, 'K'}, {81, 'p'}})), 0);
    // The shuttle of the draw test; a take-back must not bring the draw forward.
    const int red[2][2] = {{0, 9}, {9, 0}};
    const int black[2][2] = {{84, 75}, {75, 84}};
    // The move depends only on the ply number, so after a take-back the same numbers replay the
    // same moves. A failed ASSERT leaves only the lambda and not the test, so the counts are
    // asserted again outside it.
    auto play = [&](int ply) {
        const int side = (ply - 1) % 2;
        const int leg = ((ply - 1) / 2) % 2;
        const auto& fromTo = side == 0 ? red[leg] : black[leg];
        auto m = findMove(rule, side, fromTo[0], fromTo[1]);
        ASSERT_NE(m, nullptr) << ply;
        rule.move(m);
    };
    for (int ply = 1; ply <= 48; ++ply)
        play(ply);
    ASSERT_EQ(rule.getQuietPlies(), 48);
    ASSERT_NE(rule.undo(), nullptr);
    ASSERT_NE(rule.undo(), nullptr);
    // Had the count stayed at 48, the replayed plies 47 and 48 would bring it to 50 and allow the
    // draw two plies early.
    EXPECT_EQ(rule.getQuietPlies(), 46);
    play(47);
    play(48);
    play(49);
    EXPECT_EQ(rule.getQuietPlies(), 49);
    EXPECT_FALSE(rule.canDraw());
    play(50);
    EXPECT_TRUE(rule.canDraw());

    // A capture resets the count; taking it back brings the count before it back.
    auto capture = findMove(rule, 0, 9, 81);
    ASSERT_NE(capture, nullptr);
    EXPECT_NE(rule.move(capture), -1);
    EXPECT_EQ(rule.getQuietPlies(), 0);
    rule.undo();
    EXPECT_EQ(rule.getQuietPlies(), 50);
    // The legality test's trial moves leave the count alone.
    rule.GenMove(0);
    EXPECT_EQ(rule.getQuietPlies(), 50);
}

TEST_F(GameRuleTest, DrawWithOnlyKingsAdvisorsAndElephants) {
    struct Case {
        std::string fen;
        bool draw;
    };
    // No plies have been played, so the material alone decides. One pawn, horse, cannon or rook on
    // either side is enough to keep the game going.
    const Case cases[] = {
        {fenOf({{85, 'k'}, {3, 'K'}}), true},
        {fenOf({{85, 'k'}, {84, 'a'}, {67, 'e'}, {3, 'K'}, {13, 'A'}, {2, 'E'}}), true},
        {fenOf({{85, 'k'}, {3, 'K'}, {27, 'P'}}), false},
        {fenOf({{85, 'k'}, {3, 'K'}, {81, 'h'}}), false},
        {fenOf({{85, 'k'}, {3, 'K'}, {81, 'c'}}), false},
        {fenOf({{85, 'k'}, {3, 'K'}, {0, 'R'}}), false},
    };
    for (const auto& c : cases) {
        GameRule rule;
        ASSERT_GE(rule.readFEN(c.fen), 0);
        EXPECT_EQ(rule.canDraw(), c.draw) << c.fen;
    }
}
