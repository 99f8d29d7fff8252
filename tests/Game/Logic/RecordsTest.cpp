// Cell, GameMove and History: the board point, the snapshot move and the move list.
#include "Classes/Game/Logic/Cell.h"
#include "Classes/Game/Logic/GameMove.h"
#include "Classes/Game/Logic/History.h"

#include <gtest/gtest.h>

// Checks the records the game logic is built on, from a single board point up to the list of moves
// played. A Cell derives its side and kind from its index, a GameMove built from two cells keeps
// its own snapshots of them, and a History keeps copies of the moves pushed into it. Independence
// is tested by changing the source after the copy was taken and then reading the copy. Each test
// builds its own objects, so the tests share no state.
TEST(Cell, SideAndKindFollowTheIndex) {
    struct Case {
        int index, player, kind;
        bool empty;
    };
    // Red holds 0 to 15 and black 16 to 31 with the kinds in the same order, so 1 and 17 both give
    // kind 4. Index 32 counts as empty with kind -1 but still reports side 1, so the side alone
    // does not prove that a piece is there.
    const Case cases[] = {
        {-1, -1, -1, true}, {0, 0, 0, false},  {1, 0, 4, false},  {4, 0, 5, false},  {6, 0, 3, false},
        {8, 0, 2, false},   {10, 0, 1, false}, {15, 0, 6, false}, {16, 1, 0, false}, {17, 1, 4, false},
        {21, 1, 3, false},  {25, 1, 1, false}, {31, 1, 6, false}, {32, 1, -1, true},
    };
    for (const auto& c : cases) {
        auto cell = Cell::create(40);
        cell->setIndex(c.index);
        EXPECT_EQ(cell->getPlayerId(), c.player) << c.index;
        EXPECT_EQ(cell->getChessId(), c.kind) << c.index;
        EXPECT_EQ(cell->isEmpty(), c.empty) << c.index;
        EXPECT_EQ(cell->getCellId(), 40);
    }
}

TEST(Cell, CreatedEmpty) {
    auto cell = Cell::create(40);
    EXPECT_TRUE(cell->isEmpty());
    EXPECT_EQ(cell->getPlayerId(), -1);
    EXPECT_EQ(cell->getChessId(), -1);
    // Side and kind must follow a later setIndex; values worked out once at creation would still
    // be -1 here.
    cell->setIndex(17);
    EXPECT_EQ(cell->getPlayerId(), 1);
    EXPECT_EQ(cell->getChessId(), 4);
}

TEST(Cell, TextPadsBothNumbersToTwoColumns) {
    auto cell = Cell::create(4);
    EXPECT_EQ(cell->toStr(), "{cellId:  4 index: -1}");
    auto other = Cell::create(85);
    other->setIndex(16);
    EXPECT_EQ(other->toStr(), "{cellId: 85 index: 16}");
}

TEST(Cell, EqualityNeedsBothPresentAndSameIdAndIndex) {
    auto a = Cell::create(10);
    auto b = Cell::create(10);
    auto c = Cell::create(11);
    std::shared_ptr<Cell> none;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(*a == b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == none);
    EXPECT_FALSE(none == a);
    // Unlike the standard shared_ptr comparison, two null cells are unequal, so == cannot serve as
    // a null test.
    EXPECT_FALSE(none == none);
    b->setIndex(3);
    EXPECT_FALSE(a == b);
}

TEST(GameMove, SnapshotsDoNotShareTheBoardCells) {
    auto from = Cell::create(0);
    from->setIndex(1);
    auto to = Cell::create(9);
    auto move = GameMove::create(from, to);
    EXPECT_NE(move->from().get(), from.get());
    // The board changes as it would when the move is played: the origin empties and piece 1 lands
    // on the target. The move must still show the state before that, 1 and -1.
    from->setIndex(-1);
    to->setIndex(1);
    EXPECT_EQ(move->from()->getIndex(), 1);
    EXPECT_EQ(move->to()->getIndex(), -1);
    EXPECT_FALSE(move->isCheckMate());
}

TEST(GameMove, CopiesAreFreshSnapshotsWithTheSameCheckFlag) {
    auto from = Cell::create(25);
    from->setIndex(4);
    auto move = GameMove::create(from, Cell::create(22));
    move->setCheckMate(true);
    for (const auto& copy : {GameMove::create(move), move->clone()}) {
        EXPECT_TRUE(copy->isCheckMate());
        EXPECT_NE(copy->from().get(), move->from().get());
        EXPECT_NE(copy->to().get(), move->to().get());
        // Equality compares values and would also hold for shared cells, so the pointer checks
        // above are what prove the copy is deep.
        EXPECT_TRUE(copy == move);
    }
    auto empty = GameMove::create();
    EXPECT_FALSE(empty->from());
    EXPECT_FALSE(empty->to());
    // Copying a move without cells must carry the nulls over instead of dereferencing them.
    EXPECT_FALSE(GameMove::create(empty)->from());
}

// The setters keep the caller's pointer, unlike create with two cells, so a later setIndex on that
// cell shows through the move.
TEST(GameMove, SetFromAndSetToShareTheCell) {
    auto move = GameMove::create();
    auto cell = Cell::create(7);
    move->setFrom(cell);
    move->setTo(cell);
    EXPECT_EQ(move->from().get(), cell.get());
    EXPECT_EQ(move->to().get(), cell.get());
}

TEST(GameMove, ValidMoveTable) {
    struct Case {
        int fromIndex, toIndex;
        bool valid;
    };
    // The origin must hold a piece and the target must be empty or hold the other side. Cells 0
    // and 9 stay fixed, so the indices alone decide: 20 and 27 both lie in 16 to 31 and clash,
    // while 1 and 20 are a capture.
    const Case cases[] = {
        {-1, -1, false}, // empty origin
        {-1, 20, false}, // empty origin onto a piece
        {1, -1, true},   // onto an empty point
        {1, 20, true},   // capture
        {1, 2, false},   // onto an own piece (red)
        {20, 27, false}, // onto an own piece (black)
        {20, 0, true},
    };
    for (const auto& c : cases) {
        auto from = Cell::create(0);
        from->setIndex(c.fromIndex);
        auto to = Cell::create(9);
        to->setIndex(c.toIndex);
        EXPECT_EQ(GameMove::validMove(from, to), c.valid) << c.fromIndex << " " << c.toIndex;
        EXPECT_EQ(GameMove::create(from, to)->validMove(), c.valid) << c.fromIndex << " " << c.toIndex;
    }
    EXPECT_FALSE(GameMove::create()->validMove());
    EXPECT_FALSE(GameMove::validMove(Cell::create(0), nullptr));
}

TEST(GameMove, EqualityComparesTheMovingAndCapturedPieces) {
    // The points 19 and 82 never vary, so any difference found below comes from the piece indices.
    auto make = [](int fromIndex, int toIndex) {
        auto from = Cell::create(19);
        from->setIndex(fromIndex);
        auto to = Cell::create(82);
        to->setIndex(toIndex);
        return GameMove::create(from, to);
    };
    EXPECT_TRUE(make(3, 21) == make(3, 21));
    EXPECT_FALSE(make(3, 21) != make(3, 21));
    EXPECT_TRUE(make(3, 21) != make(4, 21)); // another piece moved
    EXPECT_TRUE(make(3, 21) != make(3, -1)); // nothing captured then
    EXPECT_FALSE(*make(3, 21) == make(3, 22));
    auto half = GameMove::create();
    half->setFrom(Cell::create(19));
    // A move that lacks a cell equals nothing, not even itself.
    EXPECT_FALSE(half == half);
    EXPECT_FALSE(make(3, 21) == nullptr);
}

TEST(GameMove, TextNamesBothCells) {
    auto from = Cell::create(25);
    from->setIndex(4);
    EXPECT_EQ(GameMove::create(from, Cell::create(22))->toStr(),
              "{Move: From: {cellId: 25 index:  4} to: {cellId: 22 index: -1}}");
}

TEST(History, StoresCopiesNewestLast) {
    auto history = History::create();
    EXPECT_TRUE(history->isEmpty());
    auto first = GameMove::create(Cell::create(1), Cell::create(2));
    auto second = GameMove::create(Cell::create(3), Cell::create(4));
    history->push_back(first);
    history->push_back(second);
    EXPECT_NE(history->back().get(), second.get());
    EXPECT_TRUE(history->back() == second);
    second->to()->setIndex(5); // a change to the caller's move does not reach the history
    EXPECT_EQ(history->back()->to()->getIndex(), -1);

    // The list runs oldest first, so its last element is the move that back() returns.
    const auto list = history->getListMove();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->from()->getCellId(), 1);
    EXPECT_EQ(list[1]->from()->getCellId(), 3);

    EXPECT_EQ(history->pop_back()->from()->getCellId(), 3);
    EXPECT_EQ(history->back()->from()->getCellId(), 1);
    history->reset();
    EXPECT_TRUE(history->isEmpty());
    EXPECT_EQ(list.size(), 2u); // the copy of the list is independent
}

TEST(History, EmptyHistoryGivesNoMoveInsteadOfFailing) {
    auto history = History::create();
    // Null is the answer for an empty history, so a caller must test the result before reading its
    // cells.
    EXPECT_EQ(history->pop_back(), nullptr);
    EXPECT_EQ(history->back(), nullptr);
    EXPECT_TRUE(history->isEmpty());
}
