#pragma once
// A compact board for the mate prover: one byte per point, incremental Zobrist hash,
// and move generation with exactly the rules and move order of GameRule::GenMove
// (checked by `quorlin-tool puzzles perft` against GameRule in the tests).
#include <cstdint>
#include <string>

namespace puzzles {

struct Move {
    uint8_t from = 0;
    uint8_t to = 0;
    uint8_t captured = 0; // piece code taken, 0 when none
};

struct MoveList {
    Move moves[128];
    int size = 0;
};

class PuzzleBoard {
public:
    // Piece codes: 0 empty, 1 + kind + 8 * side (kind 0 king ... 6 pawn).
    static int code(int side, int kind) { return 1 + kind + 8 * side; }
    static int sideOf(int pieceCode) { return pieceCode >> 3; }
    static int kindOf(int pieceCode) { return (pieceCode & 7) - 1; }

    // Reads a FEN text through GameRule; false when it refuses the text.
    bool load(const std::string& fen);
    std::string fen() const; // with the side field

    int sideToMove() const { return side_; }
    int at(int cell) const { return sq_[cell]; }
    int kingCell(int side) const { return king_[side]; }
    uint64_t hash() const { return hash_; }

    // Legal moves of the side to move, in GameRule's order.
    void legalMoves(MoveList& out);
    // True when the side to move has at least one legal move.
    bool hasLegalMove();
    bool inCheck(int side) const;

    void make(const Move& m);
    void unmake(const Move& m);

    uint64_t perft(int depth);

private:
    bool attacked(int cell, int side) const;
    bool legalAfter(const Move& m);
    template <bool StopAtFirst> bool generate(MoveList* out);

    uint8_t sq_[90] = {};
    int king_[2] = {-1, -1};
    int side_ = 0;
    uint64_t hash_ = 0;
};

} // namespace puzzles
