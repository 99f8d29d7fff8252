/*
 * Remembers search results by position; the first key word picks table and slot, so positions can
 * compete for one slot, and find compares both words before it accepts an entry.
 */
#include "Classes/Game/Logic/AI/AI_Tern/TranspositionTable.h"

#include "Classes/Game/Logic/AI/AI_Tern/Board.h"

namespace tern {

TranspositionTable::TranspositionTable(int bits) : red(bits), black(bits) {}

void TranspositionTable::store(const TNode& node) {
    TNode& slot = tableFor(node.key1).slot(node.key1);
    // A confirmed entry of depth 6 turns away depth 5 but yields to another 6.
    if (slot.bound != TNode::Empty && slot.unconfirmed == 0 && slot.depth > node.depth) return;
    slot = node;
    slot.unconfirmed = 1;
}

bool TranspositionTable::find(const Board& board, TNode& node) {
    const uint32_t key1 = board.key(0), key2 = board.key(1);
    TNode& slot = tableFor(key1).slot(key1);
    if (slot.bound != TNode::Empty && slot.key1 == key1 && slot.key2 == key2) {
        slot.unconfirmed = 0;
        node = slot;
        return true;
    }
    node = TNode{};
    return false;
}

void TranspositionTable::flush() {
    red.clear();
    black.clear();
}

} // namespace tern
