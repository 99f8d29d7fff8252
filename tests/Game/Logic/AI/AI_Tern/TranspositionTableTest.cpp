#include "Classes/Game/Logic/AI/AI_Tern/TranspositionTable.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"

#include <gtest/gtest.h>

namespace {

using namespace tern;

TNode nodeFor(const Board& board, int depth, int value, uint16_t move = 0x1234) {
    TNode node;
    node.key1 = board.key(0);
    node.key2 = board.key(1);
    node.move = move;
    node.value = static_cast<int16_t>(value);
    node.bound = TNode::Exact;
    node.depth = static_cast<int8_t>(depth);
    return node;
}

TEST(TernTranspositionTable, StoresAndFindsByBothKeys) {
    TranspositionTable table(4);
    Board board;
    TNode found;
    EXPECT_FALSE(table.find(board, found));
    EXPECT_EQ(found.bound, TNode::Empty);
    EXPECT_EQ(found.depth, -1);
    table.store(nodeFor(board, 3, 42));
    ASSERT_TRUE(table.find(board, found));
    EXPECT_EQ(found.value, 42);
    EXPECT_EQ(found.move, 0x1234);
    EXPECT_EQ(found.unconfirmed, 0);
    // The same position with the other side to move lives in the other table.
    board.makeMove(Move::_null);
    EXPECT_FALSE(table.find(board, found));
    board.unmakeMove();
    table.flush();
    EXPECT_FALSE(table.find(board, found));
}

TEST(TernTranspositionTable, AConfirmedDeeperEntryKeepsItsSlot) {
    TranspositionTable table(0); // one slot per side: every position shares it
    Board board;
    Board other;
    other.makeMove(Move("h2e2"));
    other.makeMove(Move("h9g7")); // red to move again, a different position
    TNode found;

    table.store(nodeFor(board, 5, 1));
    table.store(nodeFor(other, 2, 2)); // the first entry was never found: replaced
    EXPECT_FALSE(table.find(board, found));
    ASSERT_TRUE(table.find(other, found)); // now confirmed, depth 2
    table.store(nodeFor(board, 2, 3));     // not shallower than the kept one: replaces
    ASSERT_TRUE(table.find(board, found)); // confirmed, depth 2
    table.store(nodeFor(other, 1, 4));     // shallower than a confirmed entry: refused
    EXPECT_FALSE(table.find(other, found));
    ASSERT_TRUE(table.find(board, found));
    EXPECT_EQ(found.value, 3);
}

} // namespace
