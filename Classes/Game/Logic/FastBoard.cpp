/*
 * Holds a Chinese chess position as 90 piece codes, with both king cells, the side to move and a
 * hash kept in step, and finds its legal moves. load() fills this state, and make() and unmake()
 * change it in pairs, the latest move undone first. The generator walks each piece's offsets on a
 * padded board, where a step over the edge maps to a negative cell, then makes each candidate,
 * asks whether the mover's king is attacked, and takes it back.
 */
#include "Classes/Game/Logic/FastBoard.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/MoveTables.h"
#include "Classes/Game/Logic/Notation.h"

namespace {

using namespace MoveTables;

struct Zobrist {
    uint64_t pieces[16][90];
    uint64_t blackToMove;
    Zobrist() {
        // The fixed seed makes the keys, and so the hashes, the same on every run. It must not be
        // zero, since these shifts and XORs would then yield zeros forever.
        uint64_t x = 0x9E3779B97F4A7C15ull;
        auto next = [&x] {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            return x;
        };
        for (auto& piece : pieces)
            for (auto& z : piece)
                z = next();
        blackToMove = next();
    }
};
const Zobrist kZobrist;

} // namespace

bool FastBoard::load(const std::string& fen) {
    GameRule rule;
    const int side = rule.readFEN(fen);
    // Nothing has been written yet, so a refused text leaves the board as it was.
    if (side < 0) return false;
    hash_ = 0;
    king_[0] = king_[1] = -1;
    for (int cell = 0; cell < 90; ++cell) {
        const auto c = rule.getCell(cell);
        sq_[cell] = c->isEmpty() ? 0 : static_cast<uint8_t>(code(c->getPlayerId(), c->getChessId()));
        if (sq_[cell]) hash_ ^= kZobrist.pieces[sq_[cell]][cell];
        if (sq_[cell] && kindOf(sq_[cell]) == King) king_[sideOf(sq_[cell])] = cell;
    }
    // Like GameRule, a king outside its palace is looked for in vain; the last palace
    // point stands in for it.
    for (int s = 0; s < 2; ++s)
        if (rule.getPosKing(s) != king_[s]) king_[s] = -1;
    side_ = side;
    if (side_ == 1) hash_ ^= kZobrist.blackToMove;
    return true;
}

std::string FastBoard::fen() const {
    static const char letters[2][8] = {"KAEHRCP", "kaehrcp"};
    Notation::Letters board = Notation::emptyLetters();
    for (int cell = 0; cell < 90; ++cell)
        if (sq_[cell]) board[cell] = letters[sideOf(sq_[cell])][kindOf(sq_[cell])];
    return Notation::writeFEN(board, side_);
}

// Looks outwards from the cell instead of generating enemy moves. On each line the first piece met
// can attack as a rook, an adjacent pawn or a facing king; beyond it, only the next piece counts,
// and only if it is a cannon.
bool FastBoard::attacked(int cell, int side) const {
    const int attacker = 1 - side;
    const int rook = code(attacker, Rook), cannon = code(attacker, Cannon), pawn = code(attacker, Pawn);
    const int enemyKing = code(attacker, King), horse = code(attacker, Horse);
    const bool testedIsKing = sq_[cell] && kindOf(sq_[cell]) == King;
    const int from = kPad.toPad[cell];
    // The direction from which an enemy pawn would have to step backwards to reach the cell.
    // Sideways pawns are accepted with no river test, which holds for the palace points inCheck()
    // asks about, as an enemy pawn beside one has already crossed.
    const int pawnBlind = side == 0 ? -13 : 13;
    for (int line : kLines) {
        int pad = from;
        bool screen = false;
        for (int step = 1;; ++step) {
            pad += line;
            const int c = kPad.toCell[pad];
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
        const int c = kPad.toCell[from + kHorseAttack[i]];
        // The order matters: the leg's index is sure to be on the board only when the horse's
        // point is.
        if (c >= 0 && sq_[c] == horse && !sq_[cell + kHorseAttackLeg[i]]) return true;
    }
    return false;
}

bool FastBoard::inCheck(int side) const {
    const int k = king_[side];
    // king_ is -1 after a king is captured or when load() found none in its palace, so it can't be
    // used as an index unchecked.
    return attacked(k >= 0 ? k : kPalace[side][8], side);
}

void FastBoard::make(const Move& m) {
    const int p = sq_[m.from];
    // XOR is its own inverse: the same three keys take the piece off one point, put it on the
    // other and switch the side, and unmake() applies them again to cancel them.
    hash_ ^= kZobrist.pieces[p][m.from] ^ kZobrist.pieces[p][m.to] ^ kZobrist.blackToMove;
    // The captured code must be what really stands on the target, because both the hash and the
    // restored cell in unmake() rely on it.
    if (m.captured) {
        hash_ ^= kZobrist.pieces[m.captured][m.to];
        if (kindOf(m.captured) == King) king_[sideOf(m.captured)] = -1;
    }
    sq_[m.to] = static_cast<uint8_t>(p);
    sq_[m.from] = 0;
    if (kindOf(p) == King) king_[sideOf(p)] = m.to;
    side_ ^= 1;
}

void FastBoard::unmake(const Move& m) {
    const int p = sq_[m.to];
    side_ ^= 1;
    sq_[m.from] = static_cast<uint8_t>(p);
    sq_[m.to] = m.captured;
    if (kindOf(p) == King) king_[sideOf(p)] = m.from;
    if (m.captured) {
        hash_ ^= kZobrist.pieces[m.captured][m.to];
        if (kindOf(m.captured) == King) king_[sideOf(m.captured)] = m.to;
    }
    hash_ ^= kZobrist.pieces[p][m.from] ^ kZobrist.pieces[p][m.to] ^ kZobrist.blackToMove;
}

bool FastBoard::legalAfter(const Move& m) {
    // Saved first, because make() hands the turn to the other side.
    const int mover = side_;
    make(m);
    const bool ok = !inCheck(mover);
    unmake(m);
    return ok;
}

// With StopAtFirst the list is never touched, so it may be null, and true means that a legal move
// exists. Otherwise the moves go into the list and the result is always false.
template <bool StopAtFirst> bool FastBoard::generate(MoveList* out) {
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
            if ((kind == Elephant || kind == Horse) && kPad.toCell[kPad.toPad[from] + offset] >= 0 &&
                sq_[from + (kind == Elephant ? kElephantEye[dir] : kHorseLeg[dir])])
                continue;
            int pad = kPad.toPad[from];
            bool screen = false;
            for (int step = 0; step < km.steps; ++step) {
                pad += offset;
                const int to = kPad.toCell[pad];
                if (to < 0) break;
                // 89 - to turns the board half round (cell 0 becomes 89), so one set of masks
                // serves both sides.
                if (!(kMask[side == 0 ? to : 89 - to] & km.maskBit)) break;
                const int target = sq_[to];
                bool candidate;
                if (!screen) {
                    // Before a screen a cannon may only move to empty points, while other pieces
                    // may also capture. Past the screen only an enemy piece is a target: with
                    // empty, own piece, empty, enemy along a line, a cannon gets the first point
                    // and the last.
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
                if (target) {
                    if (kind != Cannon || screen) break;
                    screen = true;
                }
            }
        }
    }
    return false;
}

void FastBoard::legalMoves(MoveList& out) {
    out.size = 0;
    generate<false>(&out);
}

bool FastBoard::play(int from, int to) {
    MoveList legal;
    legalMoves(legal);
    // The move is taken from the list and not built from the two cells, so that it carries the
    // captured code make() needs.
    for (int i = 0; i < legal.size; ++i)
        if (legal.moves[i].from == from && legal.moves[i].to == to) {
            make(legal.moves[i]);
            return true;
        }
    return false;
}

bool FastBoard::hasLegalMove() {
    return generate<true>(nullptr);
}

uint64_t FastBoard::perft(int depth) {
    if (depth <= 0) return 1;
    MoveList list;
    legalMoves(list);
    // The listed moves are already legal, so the last level is counted without making them.
    if (depth == 1) return static_cast<uint64_t>(list.size);
    uint64_t total = 0;
    for (int i = 0; i < list.size; ++i) {
        make(list.moves[i]);
        total += perft(depth - 1);
        unmake(list.moves[i]);
    }
    return total;
}
