#pragma once
// A compact board for searches that need speed more than records (the mate prover of
// the set positions): one byte per point, an incremental Zobrist hash, and move
// generation over the rules' own move tables (MoveTables.h) with exactly the rules and
// move order of GameRule::GenMove; the perft tests check the two against each other.
#include <cstdint>
#include <string>

class FastBoard {
public:
    struct Move {
        uint8_t from = 0;
        uint8_t to = 0;
        uint8_t captured = 0; // piece code taken, 0 when none
    };

    struct MoveList {
        Move moves[128];
        int size = 0;
    };

    // Piece codes: 0 empty, 1 + kind + 8 * side (kind 0 king ... 6 pawn).
    static int code(int side, int kind) { return 1 + kind + 8 * side; }
    static int sideOf(int pieceCode) { return pieceCode >> 3; }
    static int kindOf(int pieceCode) { return (pieceCode & 7) - 1; }

    // Reads a FEN text through GameRule::readFEN; false when it refuses the text.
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
    // Makes the legal move from -> to of the side to move; false, and nothing made, when
    // there is none.
    bool play(int from, int to);

    // Leaves of the move tree of the side to move to `depth` plies (1 at depth 0).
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
