/*
 * Works out the notation of a move from the position before it is made. Rows and columns are first
 * turned to the mover's view, so the same arithmetic then serves both sides.
 */
#include "Classes/Game/Logic/MoveParts.h"

#include <cstdlib>

namespace MoveParts {

namespace {

constexpr int kAdvisor = 1;
constexpr int kElephant = 2;
constexpr int kHorse = 3;
constexpr int kPawn = 6;

// Higher for a row further forward for `side`.
int forwardness(int side, int row) {
    return side == 0 ? row : 9 - row;
}

} // namespace

// Column 7 is file 2 for red (9 - 7) and file 8 for black (7 + 1).
int fileOfColumn(int side, int column) {
    return side == 0 ? 9 - column : column + 1;
}

bool describe(const FastBoard& board, const FastBoard::Move& move, Parts& out) {
    const int piece = board.at(move.from);
    if (!piece) return false;
    Parts p;
    p.side = FastBoard::sideOf(piece);
    p.kind = FastBoard::kindOf(piece);
    const int fromRow = move.from / 9, fromCol = move.from % 9;
    const int toRow = move.to / 9, toCol = move.to % 9;
    p.file = fileOfColumn(p.side, fromCol);

    // Like pieces on the origin's file, and (for pawns) how many files hold two or more.
    if (p.kind != kAdvisor && p.kind != kElephant) {
        int ahead = 0, count = 0;
        for (int row = 0; row < 10; ++row) {
            if (board.at(row * 9 + fromCol) != piece) continue;
            ++count;
            if (forwardness(p.side, row) > forwardness(p.side, fromRow)) ++ahead;
        }
        // With red rooks on rows 0 and 4 of one file, the rook on row 4 gets order 0 and the one
        // on row 0 gets order 1, both with count 2.
        if (count >= 2) {
            p.order = ahead;
            p.count = count;
            if (p.kind == kPawn) {
                int crowdedFiles = 0;
                for (int col = 0; col < 9; ++col) {
                    int pawns = 0;
                    for (int row = 0; row < 10; ++row)
                        if (board.at(row * 9 + col) == piece) ++pawns;
                    if (pawns >= 2) ++crowdedFiles;
                }
                p.withFile = crowdedFiles >= 2;
            }
        }
    }

    const int forward = forwardness(p.side, toRow) - forwardness(p.side, fromRow);
    p.direction = forward > 0 ? '+' : (forward < 0 ? '-' : '.');
    const bool diagonal = p.kind == kAdvisor || p.kind == kElephant || p.kind == kHorse;
    // A diagonal step always changes file, so the target file says where it ends: a red horse
    // going to column 6 gives 3. A rook going from row 0 to row 4 gives 4.
    p.number = (diagonal || forward == 0) ? fileOfColumn(p.side, toCol) : std::abs(forward);
    out = p;
    return true;
}

} // namespace MoveParts
