#pragma once
// Two hash tables of TNode, one for positions with red to move and one for black (chosen
// by the side bit, bit 31 of key word 1); a slot is chosen by key word 1.
#include "Classes/Game/Logic/AI/AI_Tern/HashTable.h"
#include "Classes/Game/Logic/AI/AI_Tern/TNode.h"

namespace tern {

class Board;

class TranspositionTable {
public:
    static constexpr int BITS = 18;

    explicit TranspositionTable(int bits = BITS);

    // A slot keeps its entry when that entry has been found since it was stored and is
    // deeper than the new one; otherwise the new entry (unconfirmed) replaces it.
    void store(const TNode& node);
    // On a key match the entry is marked confirmed and copied to `node` (true); otherwise
    // `node` becomes an empty node (false).
    bool find(const Board& board, TNode& node);
    void flush();

private:
    HashTable<TNode>& tableFor(uint32_t key1) { return (key1 & 0x80000000u) != 0 ? red : black; }

    HashTable<TNode> red;
    HashTable<TNode> black;
};

} // namespace tern
