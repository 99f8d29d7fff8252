#pragma once
// Exact mate prover for the side to move ("red"): full-width AND/OR search of every
// legal move on both sides, where the side left without a legal move loses (checkmate
// or stalemate). A transposition table keeps proven bounds: "wins within n" and "does
// not win within n" are both monotone in n, so a bound proven once answers every later
// question it covers. Moves are ordered (table move, checks, captures) only for speed.
// The tool proves and orders the set positions with it; the game finds its hints with it.
#include "Classes/Game/Logic/FastBoard.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

class MateProver {
public:
    using Move = FastBoard::Move;

    explicit MateProver(int tableBits = 20);

    // Smallest n <= maxMoves such that the side to move wins in n of its moves against
    // every defence; -1 when there is none.
    int solve(FastBoard& board, int maxMoves);
    // The winning first moves at n (all of them, in generation order).
    std::vector<Move> winningMoves(FastBoard& board, int n);
    // One move that wins within n (the first the search finds), none when there is none.
    std::optional<Move> winningMove(FastBoard& board, int n);
    // A principal line of a mate in n: the attacker's first winning move, and for the
    // defender the reply that holds out longest, until the defender has no move.
    std::vector<Move> principalLine(FastBoard& board, int n);

    uint64_t nodes() const { return nodes_; }
    // Stops the search once this many nodes have been visited (0: no limit). After
    // that, aborted() is true and the answers since are meaningless.
    void setNodeLimit(uint64_t limit) { limit_ = limit; }
    // Stops the search, as the node limit does, once `*stop` is true (read every
    // kStopCheckNodes nodes, from any thread); null: never.
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
    static constexpr uint64_t kStopCheckNodes = 1024;
    bool aborted() const { return aborted_; }

private:
    struct Entry {
        uint64_t key = 0;
        int8_t winAt = 127; // smallest n known to win
        int8_t failAt = -1; // largest n known not to win
        uint8_t from = 0, to = 0;
        bool used = false;
    };

    // Counts a node; false once the search is to end (the limit, or the stop flag).
    bool visit();
    bool orNode(FastBoard& board, int n);
    bool andNode(FastBoard& board, int n);
    Entry& slot(uint64_t key) { return table_[key & mask_]; }
    void store(uint64_t key, bool win, int n, const Move* best);
    void order(FastBoard& board, FastBoard::MoveList& list, const Entry* hit, bool attacker);

    std::vector<Entry> table_;
    uint64_t mask_;
    uint64_t nodes_ = 0;
    uint64_t limit_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
    bool aborted_ = false;
};
