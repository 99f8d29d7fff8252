/*
 * Generates and judges xiangqi moves in two stages. Candidate moves come from geometry tables
 * built once for every square, checked against what stands on the board; for legality a candidate
 * is then played on the shared Board, the mover's king is tested for attack, and the move is taken
 * back. Attack tests use the same tables, looking from each attacking piece to the target. The
 * Board is therefore changed during a legality check but restored before it returns, so its piece
 * lists must not be iterated while moves are tried. Separately, board notices maintain a stack of
 * position keys.
 */
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"

#include <algorithm>

namespace tern {

namespace {

// A destination and the point that must be empty on the way (horse leg, elephant eye).
struct Jump {
    int to;
    int via;
};

int rankOf(int square) {
    return square / 9;
}
int fileOf(int square) {
    return square % 9;
}

// Areas seen from black (rank 0 is black's back rank); red uses the mirrored square.
bool blackPalace(int s) {
    return rankOf(s) <= 2 && fileOf(s) >= 3 && fileOf(s) <= 5;
}
bool blackElephantPoint(int s) {
    const int r = rankOf(s), f = fileOf(s);
    return ((r == 0 || r == 4) && (f == 2 || f == 6)) || (r == 2 && (f == 0 || f == 4 || f == 8));
}
// Before rank 5 a pawn may stand on even files only, so a sideways step there fails the test: from
// 27 the neighbour 28 is on file 1. From rank 5 on, every square is allowed.
bool blackPawnArea(int s) {
    const int r = rankOf(s);
    return r >= 5 || ((r == 3 || r == 4) && fileOf(s) % 2 == 0);
}
// Turning the board by 89 - s lets one set of area tests serve both colours: red's square 85
// becomes 4, inside the black palace.
int ownView(int colourIdx, int s) {
    return colourIdx == 0 ? s : SQUARES - 1 - s;
}

// The square at (rank + dr, file + df), or -1 off the board.
int offset(int s, int dr, int df) {
    // Rank and file are tested apart so that a step cannot wrap round an edge: from 8, one file up
    // gives file 9 and so -1, not square 9.
    const int r = rankOf(s) + dr, f = fileOf(s) + df;
    if (r < 0 || r > 9 || f < 0 || f > 8) return -1;
    return r * 9 + f;
}

// Precomputed move geometry for every square (and colour where the areas matter).
struct Geometry {
    // The squares of each line run outward from the start, an order the cannon and rook loops need
    // to stop at the first blocker.
    std::vector<int> ray[SQUARES][4];
    std::vector<Jump> horse[SQUARES];
    std::vector<Jump> elephant[2][SQUARES];
    std::vector<int> advisor[2][SQUARES];
    std::vector<int> king[2][SQUARES];
    std::vector<int> pawn[2][SQUARES];

    Geometry() {
        static const int lines[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        static const int horseJumps[8][4] = {// dr, df, leg dr, leg df
                                             {-2, -1, -1, 0}, {-2, 1, -1, 0}, {2, -1, 1, 0}, {2, 1, 1, 0},
                                             {-1, -2, 0, -1}, {1, -2, 0, -1}, {-1, 2, 0, 1}, {1, 2, 0, 1}};
        static const int diagonals[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (int s = 0; s < SQUARES; ++s) {
            for (int d = 0; d < 4; ++d)
                for (int t = offset(s, lines[d][0], lines[d][1]); t >= 0;
                     t = offset(t, lines[d][0], lines[d][1]))
                    ray[s][d].push_back(t);
            for (const auto& j : horseJumps) {
                const int t = offset(s, j[0], j[1]);
                // The leg lies beside the horse: from 1 the jumps go to 18 and 20 over leg 10 and
                // to 12 over leg 2.
                if (t >= 0) horse[s].push_back({t, offset(s, j[2], j[3])});
            }
            for (int c = 0; c < 2; ++c) {
                for (const auto& d : diagonals) {
                    const int near = offset(s, d[0], d[1]);
                    const int far = offset(s, 2 * d[0], 2 * d[1]);
                    if (near >= 0 && blackPalace(ownView(c, near))) advisor[c][s].push_back(near);
                    if (far >= 0 && blackElephantPoint(ownView(c, far)))
                        elephant[c][s].push_back({far, near});
                }
                for (const auto& d : lines) {
                    const int t = offset(s, d[0], d[1]);
                    if (t >= 0 && blackPalace(ownView(c, t))) king[c][s].push_back(t);
                }
                // Black pawns advance toward higher ranks, red pawns toward lower ones.
                const int forward = c == 0 ? 1 : -1;
                for (const auto& d : {std::pair{forward, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    const int t = offset(s, d.first, d.second);
                    if (t >= 0 && blackPawnArea(ownView(c, t))) pawn[c][s].push_back(t);
                }
            }
        }
    }
};

// Built on first use and then shared by all Lawyers; the constructor calls it, so the tables exist
// before the first move is generated.
const Geometry& geometry() {
    static const Geometry g;
    return g;
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

Lawyer::Lawyer(Board& board) : board(board) {
    geometry();
}

// Counts the pieces strictly between two squares: for 0 and 27 it looks at 9 and 18. The -1 for
// equal or unaligned squares matches neither the 0 a rook needs nor the 1 a cannon needs, so those
// attack tests need no separate line check.
int Lawyer::piecesBetween(int a, int b) const {
    if (a == b) return -1;
    int step = 0;
    if (rankOf(a) == rankOf(b))
        step = a < b ? 1 : -1;
    else if (fileOf(a) == fileOf(b))
        step = a < b ? 9 : -9;
    else
        return -1;
    int count = 0;
    for (int s = a + step; s != b; s += step)
        if (board.piece(s) != 0) ++count;
    return count;
}

// Lists moves without regard to the safety of the mover's own king; callers that need legal moves
// test that afterwards with keepsKingSafe.
void Lawyer::pieceMoves(std::vector<Move>& list, int square) {
    const Geometry& g = geometry();
    const int p = board.piece(square);
    const int colour = colourOf(p);
    const int ci = colourIndex(colour);
    auto open = [&](int t) {
        const int q = board.piece(t);
        return q == 0 || colourOf(q) != colour;
    };
    switch (kindOf(p)) {
    case PAWN:
        for (int t : g.pawn[ci][square])
            if (open(t)) list.emplace_back(square, t);
        break;
    case CANNON:
        for (const auto& line : g.ray[square]) {
            bool screen = false;
            for (int t : line) {
                const int q = board.piece(t);
                // The first piece met, of either colour, becomes the screen and ends the quiet
                // moves. The next piece beyond it is the sole capture target on this line, and
                // empty squares in between are skipped.
                if (!screen) {
                    if (q == 0)
                        list.emplace_back(square, t);
                    else
                        screen = true;
                } else if (q != 0) {
                    if (colourOf(q) != colour) list.emplace_back(square, t);
                    break;
                }
            }
        }
        break;
    case ROOK:
        for (const auto& line : g.ray[square]) {
            for (int t : line) {
                const int q = board.piece(t);
                if (q == 0 || colourOf(q) != colour) list.emplace_back(square, t);
                if (q != 0) break;
            }
        }
        break;
    case HORSE:
        for (const Jump& j : g.horse[square])
            if (board.piece(j.via) == 0 && open(j.to)) list.emplace_back(square, j.to);
        break;
    case ELEPHANT:
        for (const Jump& j : g.elephant[ci][square])
            if (board.piece(j.via) == 0 && open(j.to)) list.emplace_back(square, j.to);
        break;
    case ADVISOR:
        for (int t : g.advisor[ci][square])
            if (open(t)) list.emplace_back(square, t);
        break;
    case KING: {
        for (int t : g.king[ci][square])
            if (open(t)) list.emplace_back(square, t);
        // Facing kings: the one on the move may take the other along the open file.
        const int other = board.kingSquare(opposite(colour));
        // The last test keeps a king already listed as a one-step capture from being added twice.
        if (other >= 0 && fileOf(other) == fileOf(square) && piecesBetween(square, other) == 0 &&
            !contains(g.king[ci][square], other))
            list.emplace_back(square, other);
        break;
    }
    default:
        break;
    }
}

// The mover is read first because making the move passes the turn. A side without a king counts as
// safe. Facing kings are caught too, since underAttack treats them as attacking each other.
bool Lawyer::keepsKingSafe(const Move& move) {
    const int mover = board.getSideToMove();
    board.makeMove(move);
    const int king = board.kingSquare(mover);
    const bool safe = king < 0 || !underAttack(king, opposite(mover));
    board.unmakeMove();
    return safe;
}

// Depth must be 0 or more. At depth 1 the generated moves are already legal, so their number is
// the leaf count and no further level is needed.
uint64_t Lawyer::perft(int depth) {
    if (depth == 0) return 1;
    std::vector<Move> moves;
    generateMoves(moves, true);
    if (depth == 1) return moves.size();
    uint64_t total = 0;
    for (const Move& m : moves) {
        board.makeMove(m);
        total += perft(depth - 1);
        board.unmakeMove();
    }
    return total;
}

void Lawyer::generateMoves(std::vector<Move>& list, bool legalOnly) {
    static const int order[] = {PAWN, CANNON, ROOK, HORSE, ELEPHANT, ADVISOR, KING};
    // Entries already in the list stay untouched: filtering starts at this index, and remove_if
    // keeps the order of the survivors.
    const size_t first = list.size();
    const int side = board.getSideToMove();
    for (int kind : order)
        for (int square : board.pieces(side, kind))
            pieceMoves(list, square);
    if (legalOnly) {
        // Trying a move reorders the piece lists, so filter only after generating.
        auto kept = std::remove_if(list.begin() + static_cast<long>(first), list.end(),
                                   [this](const Move& m) { return !keepsKingSafe(m); });
        list.erase(kept, list.end());
    }
}

void Lawyer::generateMoves(std::vector<Move>& list, int square, bool legalOnly) {
    if (square < 0 || square >= SQUARES) return;
    const int p = board.piece(square);
    if (p == 0 || colourOf(p) != board.getSideToMove()) return;
    const size_t first = list.size();
    pieceMoves(list, square);
    if (legalOnly) {
        auto kept = std::remove_if(list.begin() + static_cast<long>(first), list.end(),
                                   [this](const Move& m) { return !keepsKingSafe(m); });
        list.erase(kept, list.end());
    }
}

// Works from each piece of the attacking colour towards the square, because a blocked leg depends
// on where the horse stands. Apart from the facing kings case, the occupant's colour is not
// examined when a colour is given, so a piece defended by its own side counts as attacked by that
// side.
bool Lawyer::underAttack(int square, int colour) const {
    if (square < 0 || square >= SQUARES) return false;
    if (colour == -1) {
        const int standing = board.piece(square);
        if (standing == 0) return false;
        colour = opposite(colourOf(standing));
    }
    if (colour != RED && colour != BLACK) return false;
    const Geometry& g = geometry();
    const int ci = colourIndex(colour);
    for (int r : board.pieces(colour, ROOK))
        if (piecesBetween(r, square) == 0) return true;
    // One piece in between makes a cannon's capture possible; it counts even when the target
    // square is empty.
    for (int c : board.pieces(colour, CANNON))
        if (piecesBetween(c, square) == 1) return true;
    for (int h : board.pieces(colour, HORSE))
        for (const Jump& j : g.horse[h])
            if (j.to == square && board.piece(j.via) == 0) return true;
    for (int p : board.pieces(colour, PAWN))
        if (contains(g.pawn[ci][p], square)) return true;
    for (int a : board.pieces(colour, ADVISOR))
        if (contains(g.advisor[ci][a], square)) return true;
    for (int e : board.pieces(colour, ELEPHANT))
        for (const Jump& j : g.elephant[ci][e])
            if (j.to == square && board.piece(j.via) == 0) return true;
    const int k = board.kingSquare(colour);
    if (k >= 0) {
        if (contains(g.king[ci][k], square)) return true;
        const int standing = board.piece(square);
        // Facing kings attack each other only if the enemy king stands on the square; an empty
        // square further along the open file is not counted.
        if (standing == opposite(colour) + KING && fileOf(k) == fileOf(square) &&
            piecesBetween(k, square) == 0)
            return true;
    }
    return false;
}

bool Lawyer::inCheck(int colour) const {
    if (colour == -1) colour = board.getSideToMove();
    if (colour != RED && colour != BLACK) return false;
    const int king = board.kingSquare(colour);
    return king >= 0 && underAttack(king, opposite(colour));
}

bool Lawyer::legalMove(const Move& move) {
    reasonText.clear();
    if (move.from < 0 || move.from >= SQUARES || move.to < 0 || move.to >= SQUARES) return false;
    const int side = board.getSideToMove();
    const int p = board.piece(move.from);
    const int q = board.piece(move.to);
    if (p == 0 || colourOf(p) != side) return false;
    if (q != 0 && colourOf(q) == side) return false;
    std::vector<Move> moves;
    pieceMoves(moves, move.from);
    if (std::find(moves.begin(), moves.end(), move) == moves.end()) return false;
    const bool wasInCheck = inCheck(side);
    if (!keepsKingSafe(Move(move.from, move.to))) {
        // A king attacked before the move and still attacked after it gives "in check"; one
        // exposed by the move gives "moving into check". The other refusals leave the reason
        // empty.
        reasonText = wasInCheck ? "in check" : "moving into check";
        return false;
    }
    return true;
}

bool Lawyer::drawn() {
    for (int colour : {BLACK, RED})
        for (int kind : {PAWN, CANNON, ROOK, HORSE})
            if (!board.pieces(colour, kind).empty()) return false;
    reasonText = "Insufficient material";
    return true;
}

void Lawyer::boardChanged(const Board& changed, int kind) {
    switch (kind) {
    case MoveMade:
        // Joins two 32-bit halves into one key: key(0) = 1 and key(1) = 2 give 0x100000002.
        keys.push_back((static_cast<uint64_t>(changed.key(0)) << 32) | changed.key(1));
        break;
    case MoveTakenBack:
        if (!keys.empty()) keys.pop_back();
        break;
    case NewPosition:
        // The new position itself gets no entry; the first key comes with the first move after it.
        keys.clear();
        break;
    default:
        break;
    }
}

} // namespace tern
