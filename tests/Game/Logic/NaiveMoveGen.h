#pragma once
// A plain, independent xiangqi move generator for cross-checking GameRule: a 10 x 9
// character board of FEN letters, every piece's moves written out from
// the rules of the game, and legality as "the own king is not capturable afterwards
// and the kings do not face each other on an open file".
#include <cstdint>
#include <string>
#include <vector>

namespace naive {

struct Move {
    int fromRow, fromCol, toRow, toCol;
    std::string str() const; // "a0a1"
};

class Board {
public:
    // Returns false for a text Notation::parseFEN refuses.
    bool load(const std::string& fen);
    int sideToMove() const { return side_; }
    std::vector<Move> legalMoves(int side) const;
    bool inCheck(int side) const;
    uint64_t perft(int side, int depth);
    std::vector<std::string> legalMoveStrings(int side) const;

private:
    char at(int row, int col) const { return sq_[row][col]; }
    void pseudoMoves(int side, std::vector<Move>& out) const;
    void pieceMoves(int row, int col, std::vector<Move>& out) const;
    bool kingsFace() const;

    char sq_[10][9] = {};
    int side_ = 0;
};

} // namespace naive
