/*
 * Scores a position for the side to move in two separate ways, so a positive result favours the
 * player about to move. One way adds up a table value for each piece by its square, subtracts the
 * opponent's sum and adjusts for check, which it learns from the Lawyer. The other multiplies
 * differences in piece counts by fixed values and ignores squares. Nothing is stored between
 * calls: the tables are constant and indexed by piece kind, then by square.
 */
#include "Classes/Game/Logic/AI/AI_Tern/Evaluator.h"

#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"

#include <iostream>

namespace tern {

Evaluator Evaluator::theEvaluator;

namespace {

// Tables for a black piece, rank 0 (black's back rank) first; a red piece on square s
// uses the value at 89 - s.
const int PAWN_TABLE[SQUARES] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  10, 0,  12, 0,  15, 0,  12, 0,  10, 10, 0,  13, 0,  10, 0,  13, 0,  10, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 21, 21, 22, 22, 22, 21, 21, 20, 20, 21, 21, 23, 23, 23,
    21, 21, 20, 20, 21, 21, 23, 22, 23, 21, 21, 20, 11, 12, 13, 14, 14, 14, 13, 12, 11,
};
const int CANNON_TABLE[SQUARES] = {
    50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 51, 53, 53, 55,
    53, 53, 51, 50, 50, 51, 50, 50, 50, 50, 50, 51, 50, 50, 51, 51, 51, 51, 51, 51, 51, 50, 50,
    51, 50, 50, 50, 50, 50, 51, 50, 50, 51, 50, 50, 50, 50, 50, 51, 50, 50, 51, 50, 50, 50, 50,
    50, 51, 50, 50, 51, 50, 50, 50, 50, 50, 51, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50,
};
const int ROOK_TABLE[SQUARES] = {
    89, 92, 90, 90, 90, 90, 90, 92, 89, 91, 92, 90, 93, 90, 93, 90, 92, 91, 90, 92, 90, 91, 90,
    91, 90, 92, 90, 90, 91, 90, 91, 90, 91, 90, 91, 90, 90, 94, 90, 94, 90, 94, 90, 94, 90, 90,
    93, 90, 91, 90, 91, 90, 93, 90, 90, 91, 90, 91, 90, 91, 90, 91, 90, 90, 91, 90, 90, 90, 90,
    90, 91, 90, 90, 92, 91, 91, 90, 91, 91, 92, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90,
};
// The 20 on square 13, rank 1 of the centre file, halves a horse's usual 40 there.
const int HORSE_TABLE[SQUARES] = {
    40, 35, 40, 40, 40, 40, 40, 35, 40, 40, 41, 42, 40, 20, 40, 42, 41, 40, 40, 42, 43, 40, 40,
    40, 43, 42, 40, 40, 42, 43, 43, 43, 43, 43, 42, 40, 40, 43, 44, 44, 44, 44, 44, 43, 40, 40,
    43, 44, 44, 44, 44, 44, 43, 40, 40, 43, 44, 44, 44, 44, 44, 43, 40, 40, 43, 44, 44, 44, 44,
    44, 43, 40, 40, 41, 42, 42, 42, 42, 42, 41, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
};
// The seven non-zero entries are the points an elephant can reach; they match blackElephantPoint
// in Lawyer.cpp.
const int ELEPHANT_TABLE[SQUARES] = {
    0, 0, 25, 0, 0, 0, 25, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 23, 0, 0, 0, 28, 0, 0, 0, 23, 0, 0, 0,
    0, 0, 0,  0, 0, 0, 0,  0, 22, 0, 0, 0, 22, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0,
    0, 0, 0,  0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0,
};
const int ADVISOR_TABLE[SQUARES] = {
    0, 0, 0, 20, 0, 20, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0, 0, 0, 0, 19, 0, 19, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0,  0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0, 0, 0,
    0, 0, 0, 0,  0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0, 0, 0,
};
const int KING_TABLE[SQUARES] = {
    0, 0, 0, 30, 35, 30, 0, 0, 0, 0, 0, 0, 15, 15, 15, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// Indexed by kind, so the order must follow the piece kind numbers. Entry 0 is null, and
// positionalValue returns before reading it.
const int* const TABLES[8] = {nullptr,     PAWN_TABLE,     CANNON_TABLE,  ROOK_TABLE,
                              HORSE_TABLE, ELEPHANT_TABLE, ADVISOR_TABLE, KING_TABLE};

int sideSum(const Board& board, int colour) {
    int sum = 0;
    for (int kind = PAWN; kind <= KING; ++kind)
        for (int square : board.pieces(colour, kind))
            sum += Evaluator::positionalValue(colour + kind, square);
    return sum;
}

} // namespace

// Red reads the table from the other end: a red pawn on 58 uses entry 89 - 58 = 31, which is 15,
// the same as a black pawn on 31. Kind 0 and squares off the board count 0.
int Evaluator::positionalValue(int piece, int square) {
    const int kind = kindOf(piece);
    if (kind == 0 || square < 0 || square >= SQUARES) return 0;
    return TABLES[kind][colourOf(piece) == RED ? SQUARES - 1 - square : square];
}

int Evaluator::pieceValue(int kind) {
    static const int values[8] = {0, 10, 45, 90, 40, 20, 20, 1500};
    // Kinds below 0 take this path as well, so the array is not read out of range.
    if (kind < 0 || kind > 7) {
        std::cerr << kind << std::endl;
        return 0;
    }
    return values[kind];
}

// The Lawyer must be bound to the same board, as check is read from its own board reference. If
// both kings are attacked, as when they face each other on an open file, the first test wins and
// the side to move gets +100.
int Evaluator::evaluatePosition(const Board& board, const Lawyer& lawyer) const {
    const int side = board.getSideToMove();
    const int other = opposite(side);
    int score = sideSum(board, side) - sideSum(board, other);
    if (lawyer.inCheck(other))
        score += 100;
    else if (lawyer.inCheck(side))
        score -= 100;
    return score;
}

int Evaluator::evaluateMaterial(const Board& board) const {
    const int side = board.getSideToMove();
    int score = 0;
    // The casts come before the subtraction so that a shortage goes negative: one rook against two
    // adds 90 * (1 - 2) = -90.
    for (int kind = PAWN; kind <= KING; ++kind)
        score += pieceValue(kind) * (static_cast<int>(board.pieces(side, kind).size()) -
                                     static_cast<int>(board.pieces(opposite(side), kind).size()));
    return score;
}

} // namespace tern
