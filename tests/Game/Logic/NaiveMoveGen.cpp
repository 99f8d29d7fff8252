/*
 * Generates and counts xiangqi moves on a character grid where row 0 is side 0's back rank,
 * uppercase letters belong to side 0 and '.' is an empty point. Control runs from perft down to
 * legalMoves, which plays each pseudo-legal move on a copied board and keeps those that leave
 * neither a check nor facing kings. Check is found by generating the other side's pseudo-legal
 * moves. A successful load must come first, since a fresh grid holds zero bytes instead of '.'.
 */
#include "tests/Game/Logic/NaiveMoveGen.h"

#include "Classes/Game/Logic/Notation.h"

#include <cctype>
#include <cstdlib>

namespace naive {

namespace {

// An empty point gives -1, so comparing the result with side 0 or 1 also rules out empty points.
// The cast is needed because isupper is undefined for negative char values.
int sideOf(char p) {
    if (p == '.') return -1;
    return std::isupper(static_cast<unsigned char>(p)) ? 0 : 1;
}

bool onBoard(int r, int c) {
    return r >= 0 && r <= 9 && c >= 0 && c <= 8;
}

bool inPalace(int side, int r, int c) {
    if (c < 3 || c > 5) return false;
    return side == 0 ? r <= 2 : r >= 7;
}

bool ownHalf(int side, int r) {
    return side == 0 ? r <= 4 : r >= 5;
}

} // namespace

std::string Move::str() const {
    return Notation::moveText(fromRow * 9 + fromCol, toRow * 9 + toCol);
}

// Parsing fills a local FenBoard first, so a refused text leaves the current position as it was.
// Cell 25 lands in row 25 / 9 = 2, column 25 % 9 = 7.
bool Board::load(const std::string& fen) {
    Notation::FenBoard read;
    std::string error;
    if (!Notation::parseFEN(fen, read, error)) return false;
    for (int cell = 0; cell < 90; ++cell)
        sq_[cell / 9][cell % 9] = read.board[cell];
    side_ = read.side;
    return true;
}

void Board::pieceMoves(int r, int c, std::vector<Move>& out) const {
    const char p = at(r, c);
    const int side = sideOf(p);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(p)));
    // The range test comes first because at() does not check its arguments. An empty target has
    // side -1, so one comparison admits both quiet moves and captures, including capture of the
    // king, which inCheck relies on.
    auto add = [&](int tr, int tc) {
        if (onBoard(tr, tc) && sideOf(at(tr, tc)) != side) out.push_back({r, c, tr, tc});
    };
    const int dirs[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    switch (kind) {
    case 'K':
        for (auto& d : dirs)
            if (inPalace(side, r + d[0], c + d[1])) add(r + d[0], c + d[1]);
        break;
    case 'A':
        for (int dr : {-1, 1})
            for (int dc : {-1, 1})
                if (inPalace(side, r + dr, c + dc)) add(r + dr, c + dc);
        break;
    case 'E':
        for (int dr : {-2, 2})
            for (int dc : {-2, 2}) {
                // Once the target is on the board, the midpoint is too, so it can be read. A side
                // 0 elephant on (0, 2) reaches (2, 4) only while (1, 3) is empty; from (4, 2) it
                // cannot go up, as row 6 is past its half.
                const int tr = r + dr, tc = c + dc;
                if (onBoard(tr, tc) && ownHalf(side, tr) && at(r + dr / 2, c + dc / 2) == '.') add(tr, tc);
            }
        break;
    case 'H': {
        // Two steps in one direction and one sideways; blocked by a piece next to the horse.
        for (auto& d : dirs) {
            // A neighbouring point off the board can be skipped, since both targets behind it lie
            // further out. From (0, 1) in direction (1, 0) the point is (1, 1) and the targets are
            // (2, 0) and (2, 2).
            const int lr = r + d[0], lc = c + d[1];
            if (!onBoard(lr, lc) || at(lr, lc) != '.') continue;
            if (d[0] == 0) {
                add(r - 1, c + 2 * d[1]);
                add(r + 1, c + 2 * d[1]);
            } else {
                add(r + 2 * d[0], c - 1);
                add(r + 2 * d[0], c + 1);
            }
        }
        break;
    }
    case 'R':
    case 'C':
        for (auto& d : dirs) {
            int tr = r + d[0], tc = c + d[1];
            // Set once a cannon has passed its screen. From then on empty points are stepped over
            // without a move, and the next piece ends the ray, as a capture if it is hostile.
            bool jumped = false;
            while (onBoard(tr, tc)) {
                if (!jumped) {
                    if (at(tr, tc) == '.') {
                        out.push_back({r, c, tr, tc});
                    } else {
                        if (kind == 'R') {
                            add(tr, tc);
                            break;
                        }
                        jumped = true;
                    }
                } else if (at(tr, tc) != '.') {
                    add(tr, tc);
                    break;
                }
                tr += d[0];
                tc += d[1];
            }
        }
        break;
    case 'P': {
        const int fwd = side == 0 ? 1 : -1;
        add(r + fwd, c);
        // Sideways steps open up once the river is crossed: row 5 and up for side 0, row 4 and
        // down for side 1. On the last row the forward step falls off the board and add drops it.
        if (!ownHalf(side, r)) {
            add(r, c - 1);
            add(r, c + 1);
        }
        break;
    }
    default:
        break;
    }
}

void Board::pseudoMoves(int side, std::vector<Move>& out) const {
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c)
            if (sideOf(at(r, c)) == side) pieceMoves(r, c, out);
}

bool Board::kingsFace() const {
    // Kings cannot leave columns 3 to 5, so other files need no scan.
    for (int c = 3; c <= 5; ++c) {
        int seen = 0; // 0 nothing yet, 1 a king with nothing above it so far
        for (int r = 0; r < 10; ++r) {
            const char p = at(r, c);
            if (p == '.') continue;
            if (p == 'K' || p == 'k') {
                if (seen == 1) return true;
                seen = 1;
            } else {
                seen = 0;
            }
        }
    }
    return false;
}

// Must use pseudo-legal moves: legalMoves calls this method, so calling it back would recurse
// without end. Facing kings are not reported here, which is why legalMoves tests them separately.
bool Board::inCheck(int side) const {
    const char king = side == 0 ? 'K' : 'k';
    std::vector<Move> theirs;
    pseudoMoves(1 - side, theirs);
    for (const auto& m : theirs)
        if (at(m.toRow, m.toCol) == king) return true;
    return false;
}

std::vector<Move> Board::legalMoves(int side) const {
    std::vector<Move> pseudo, legal;
    pseudoMoves(side, pseudo);
    for (const auto& m : pseudo) {
        Board next = *this;
        next.sq_[m.toRow][m.toCol] = next.sq_[m.fromRow][m.fromCol];
        next.sq_[m.fromRow][m.fromCol] = '.';
        if (!next.inCheck(side) && !next.kingsFace()) legal.push_back(m);
    }
    return legal;
}

std::vector<std::string> Board::legalMoveStrings(int side) const {
    std::vector<std::string> out;
    for (const auto& m : legalMoves(side))
        out.push_back(m.str());
    return out;
}

// Plays moves on this board itself and puts both cells back after each recursion, so the position
// is unchanged on return. The moves come as a separate vector, which those changes do not disturb.
uint64_t Board::perft(int side, int depth) {
    if (depth == 0) return 1;
    const auto moves = legalMoves(side);
    // At the last ply the number of legal moves is the leaf count, so none of them has to be
    // played.
    if (depth == 1) return moves.size();
    uint64_t total = 0;
    for (const auto& m : moves) {
        const char moved = sq_[m.fromRow][m.fromCol];
        const char captured = sq_[m.toRow][m.toCol];
        sq_[m.toRow][m.toCol] = moved;
        sq_[m.fromRow][m.fromCol] = '.';
        total += perft(1 - side, depth - 1);
        sq_[m.fromRow][m.fromCol] = moved;
        sq_[m.toRow][m.toCol] = captured;
    }
    return total;
}

} // namespace naive
