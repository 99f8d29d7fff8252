/*
 * Keeps a 10 by 9 position as one byte per point and finds legal moves by trying candidates on the
 * board itself. generate() steps along offsets on padded coordinates, where the border reads -1,
 * and passes each candidate to legalAfter(), which makes it, asks inCheck() and takes it back.
 * make() and unmake() keep squares, king cells, side to move and hash in step, so they must be
 * paired in reverse order with the same Move. The tables in kT are shared by all boards.
 */
#include "tools/quorlin-tool/PuzzleBoard.h"

#include "Classes/Game/Logic/GameRule.h"

namespace puzzles {

namespace {

// Two spare columns on each side and two spare rows at each end keep the longest single jump, 28,
// inside the array: cell 0 sits at pad 28 and cell 89 at 153, so jumps reach no further than 0 and
// 181 of the 182 entries.
constexpr int kPadWidth = 13;
constexpr int kPadSize = 14 * kPadWidth;

struct Tables {
    int toCell[kPadSize];
    int toPad[90];
    uint64_t zobrist[16][90];
    uint64_t blackToMove;
    Tables() {
        for (int& c : toCell)
            c = -1;
        for (int cell = 0; cell < 90; ++cell) {
            toPad[cell] = (cell / 9 + 2) * kPadWidth + cell % 9 + 2;
            toCell[toPad[cell]] = cell;
        }
        uint64_t x = 0x9E3779B97F4A7C15ull;
        auto next = [&x] {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            return x;
        };
        for (auto& piece : zobrist)
            for (auto& z : piece)
                z = next();
        blackToMove = next();
    }
};
const Tables kT;

// Indexed by kind. A piece may land only on points whose kMask entry shares maskBit; the order of
// the offsets is also the order in which its moves come out.
struct KindMoves {
    int count;
    int offsets[8];
    int steps;
    int maskBit;
};
constexpr KindMoves kMoves[7] = {
    {4, {-13, -1, 1, 13}, 1, 2},   {4, {-14, -12, 12, 14}, 1, 2},
    {4, {-28, -24, 24, 28}, 1, 4}, {8, {-11, -15, -25, -27, 11, 15, 25, 27}, 1, 1},
    {4, {-1, 1, -13, 13}, 9, 1},   {4, {-1, 1, -13, 13}, 9, 1},
    {3, {-1, 1, 13}, 1, 8},
};
constexpr int kHorseLeg[8] = {1, -1, -9, -9, -1, 1, 9, 9};
constexpr int kElephantEye[4] = {-10, -8, 8, 10};
constexpr int kHorseAttack[8] = {-11, -15, -25, -27, 11, 15, 25, 27};
// Seen from the attacked cell, a horse's leg is the diagonal neighbour: a horse at pad offset 15,
// one row up and two columns right, is blocked by a piece at cell offset 10.
constexpr int kHorseAttackLeg[8] = {-8, -10, -8, -10, 8, 10, 8, 10};
constexpr int kLines[4] = {-1, 1, -13, 13};
constexpr unsigned char kMask[90] = {
    1, 1, 5, 3, 3, 3, 5, 1, 1,  1, 1, 1, 3,  3, 3, 1, 1, 1, 5, 1, 1, 3, 7, 3, 1, 1, 5, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 9, 1, 13, 1, 9, 1, 13, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
    9, 9, 9, 9, 9, 9, 9, 9, 9,  9, 9, 9, 9,  9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
};
constexpr int kLastPalacePoint[2] = {23, 86};

enum { King = 0, Elephant = 2, Horse = 3, Rook = 4, Cannon = 5, Pawn = 6 };

} // namespace

// A refused text returns before any member is written, so the board keeps its old position.
bool PuzzleBoard::load(const std::string& fen) {
    GameRule rule;
    const int side = rule.readFEN(fen);
    if (side < 0) return false;
    hash_ = 0;
    king_[0] = king_[1] = -1;
    for (int cell = 0; cell < 90; ++cell) {
        const auto c = rule.getCell(cell);
        sq_[cell] = c->isEmpty() ? 0 : static_cast<uint8_t>(code(c->getPlayerId(), c->getChessId()));
        if (sq_[cell]) hash_ ^= kT.zobrist[sq_[cell]][cell];
        if (sq_[cell] && kindOf(sq_[cell]) == King) king_[sideOf(sq_[cell])] = cell;
    }
    // Like GameRule, a king outside its palace is looked for in vain; the last palace
    // point stands in for it.
    for (int s = 0; s < 2; ++s)
        if (rule.getPosKing(s) != king_[s]) king_[s] = -1;
    side_ = side;
    if (side_ == 1) hash_ ^= kT.blackToMove;
    return true;
}

std::string PuzzleBoard::fen() const {
    static const char letters[2][8] = {"KAEHRCP", "kaehrcp"};
    std::string out;
    for (int row = 9; row >= 0; --row) {
        int empty = 0;
        for (int col = 0; col < 9; ++col) {
            const int p = sq_[row * 9 + col];
            if (!p) {
                ++empty;
                continue;
            }
            if (empty) out += static_cast<char>('0' + empty);
            empty = 0;
            out += letters[sideOf(p)][kindOf(p)];
        }
        if (empty) out += static_cast<char>('0' + empty);
        if (row) out += '/';
    }
    return out + (side_ == 0 ? " r" : " b");
}

// Looks outward from the cell. The first piece on a line attacks as a rook, a facing king or an
// adjacent pawn, and otherwise becomes the screen; the second attacks only if it is a cannon.
// Sideways pawns count without a river test, which holds because inCheck() asks about palace
// points, where an enemy pawn alongside has already crossed.
bool PuzzleBoard::attacked(int cell, int side) const {
    const int attacker = 1 - side;
    const int rook = code(attacker, Rook), cannon = code(attacker, Cannon), pawn = code(attacker, Pawn);
    const int enemyKing = code(attacker, King), horse = code(attacker, Horse);
    const bool testedIsKing = sq_[cell] && kindOf(sq_[cell]) == King;
    const int from = kT.toPad[cell];
    // A pawn cannot attack backwards: red's pawns advance by +13, so one standing at +13 from a
    // black king has already passed it.
    const int pawnBlind = side == 0 ? -13 : 13;
    for (int line : kLines) {
        int pad = from;
        bool screen = false;
        for (int step = 1;; ++step) {
            pad += line;
            const int c = kT.toCell[pad];
            if (c < 0) break;
            const int p = sq_[c];
            if (!p) continue;
            if (screen) {
                if (p == cannon) return true;
                break;
            }
            if (p == rook || (p == enemyKing && testedIsKing) ||
                (p == pawn && step == 1 && line != pawnBlind))
                return true;
            screen = true;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const int c = kT.toCell[from + kHorseAttack[i]];
        // The board test comes first because only then is the leg's cell sure to lie inside sq_.
        if (c >= 0 && sq_[c] == horse && !sq_[cell + kHorseAttackLeg[i]]) return true;
    }
    return false;
}

bool PuzzleBoard::inCheck(int side) const {
    const int k = king_[side];
    return attacked(k >= 0 ? k : kLastPalacePoint[side], side);
}

void PuzzleBoard::make(const Move& m) {
    const int p = sq_[m.from];
    // XOR is its own inverse, so unmake() repeats the same terms to get the old hash back.
    hash_ ^= kT.zobrist[p][m.from] ^ kT.zobrist[p][m.to] ^ kT.blackToMove;
    if (m.captured) {
        hash_ ^= kT.zobrist[m.captured][m.to];
        if (kindOf(m.captured) == King) king_[sideOf(m.captured)] = -1;
    }
    sq_[m.to] = static_cast<uint8_t>(p);
    sq_[m.from] = 0;
    if (kindOf(p) == King) king_[sideOf(p)] = m.to;
    side_ ^= 1;
}

void PuzzleBoard::unmake(const Move& m) {
    const int p = sq_[m.to];
    side_ ^= 1;
    sq_[m.from] = static_cast<uint8_t>(p);
    sq_[m.to] = m.captured;
    if (kindOf(p) == King) king_[sideOf(p)] = m.from;
    if (m.captured) {
        hash_ ^= kT.zobrist[m.captured][m.to];
        if (kindOf(m.captured) == King) king_[sideOf(m.captured)] = m.to;
    }
    hash_ ^= kT.zobrist[p][m.from] ^ kT.zobrist[p][m.to] ^ kT.blackToMove;
}

bool PuzzleBoard::legalAfter(const Move& m) {
    const int mover = side_;
    make(m);
    const bool ok = !inCheck(mover);
    unmake(m);
    return ok;
}

// With StopAtFirst the list is not touched, which is why hasLegalMove() can pass a null pointer.
template <bool StopAtFirst> bool PuzzleBoard::generate(MoveList* out) {
    const int side = side_;
    for (int from = 0; from < 90; ++from) {
        const int p = sq_[from];
        if (!p || sideOf(p) != side) continue;
        const int kind = kindOf(p);
        const KindMoves& km = kMoves[kind];
        const int sign = (kind == Pawn && side == 1) ? -1 : 1;
        for (int dir = 0; dir < km.count; ++dir) {
            const int offset = sign * km.offsets[dir];
            // The eye or leg lies between two points on the board, so look at it only
            // once the destination is known to be on the board.
            if ((kind == Elephant || kind == Horse) && kT.toCell[kT.toPad[from] + offset] >= 0 &&
                sq_[from + (kind == Elephant ? kElephantEye[dir] : kHorseLeg[dir])])
                continue;
            int pad = kT.toPad[from];
            bool screen = false;
            for (int step = 0; step < km.steps; ++step) {
                pad += offset;
                const int to = kT.toCell[pad];
                if (to < 0) break;
                // The mask is laid out for red, and black's point is turned by 180 degrees. A
                // black pawn stepping from 54 to 45 reads entry 44, which has bit 8; going
                // sideways from 54 to 55 it reads entry 34, which lacks it, so it stays on its
                // file until it crosses.
                if (!(kMask[side == 0 ? to : 89 - to] & km.maskBit)) break;
                const int target = sq_[to];
                bool candidate;
                if (!screen) {
                    candidate = !target || (sideOf(target) != side && kind != Cannon);
                } else {
                    candidate = target && sideOf(target) != side;
                }
                if (candidate) {
                    const Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                                 static_cast<uint8_t>(target)};
                    if (legalAfter(m)) {
                        if (StopAtFirst) return true;
                        out->moves[out->size++] = m;
                    }
                }
                // Only a cannon goes on past the first piece, to look for a capture behind it.
                // With pieces at distances 3 and 5 it can move to 1 and 2, and take the one at 5
                // if that is an enemy.
                if (target) {
                    if (kind != Cannon || screen) break;
                    screen = true;
                }
            }
        }
    }
    return false;
}

void PuzzleBoard::legalMoves(MoveList& out) {
    out.size = 0;
    generate<false>(&out);
}

bool PuzzleBoard::hasLegalMove() {
    return generate<true>(nullptr);
}

uint64_t PuzzleBoard::perft(int depth) {
    if (depth <= 0) return 1;
    MoveList list;
    legalMoves(list);
    // The moves are already legal, so the last ply is counted from the list without making them.
    if (depth == 1) return static_cast<uint64_t>(list.size);
    uint64_t total = 0;
    for (int i = 0; i < list.size; ++i) {
        make(list.moves[i]);
        total += perft(depth - 1);
        unmake(list.moves[i]);
    }
    return total;
}

} // namespace puzzles
