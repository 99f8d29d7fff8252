/*
 * Implements the dark-chess position: its rules of movement, making and unmaking moves, and its
 * text forms. The board holds a code for each point, and beside it stand each side's pool of kinds
 * still face down, the taken pieces, the generals' cells and a count of quiet plies. make() and
 * unmake() update these together, while recount() rebuilds the pools, face-down counts and
 * generals' cells after a text is read. Legal moves come from one generator that tries each
 * candidate on the board and asks whether the mover's general is attacked. What a face-down piece
 * really is comes from the caller as an outcome.
 */
#include "Classes/Game/Logic/DarkPosition.h"

#include "Classes/Game/Logic/MoveTables.h"
#include "Classes/Game/Logic/Notation.h"

#include <cstring>

namespace {

using namespace MoveTables;

// Indexed by kind in the order of the letters below; the counts add up to sixteen.
constexpr int kFull[DarkPosition::kKinds] = {1, 2, 2, 2, 2, 2, 5};
constexpr char kLetters[] = "KAEHRCPX";
constexpr const char* kStartFEN = "xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r - 0";
constexpr size_t kMaxText = 256;

// The kind starting on each of red's points, -1 where none does; black's are the same
// turned half round (89 - cell).
struct StartPoints {
    int kind[90];
    constexpr StartPoints() : kind() {
        constexpr int backRank[9] = {4, 3, 2, 1, 0, 1, 2, 3, 4};
        for (int cell = 0; cell < 90; ++cell)
            kind[cell] = -1;
        for (int col = 0; col < 9; ++col)
            kind[col] = backRank[col];
        // Row 2, columns 1 and 7: 2 * 9 + 1 = 19 and 2 * 9 + 7 = 25.
        kind[19] = kind[25] = 5;
        for (int col = 0; col < 9; col += 2)
            kind[27 + col] = 6;
    }
};
constexpr StartPoints kRedStart;

// A cell as the side sees it from its own back rank, for the point masks.
int own(int side, int cell) {
    return side == 0 ? cell : 89 - cell;
}
bool inPalace(int side, int cell) {
    return kMask[own(side, cell)] & 2;
}
bool onOwnHalf(int side, int cell) {
    return side == 0 ? cell < 45 : cell >= 45;
}
int kindOfLetter(char c) {
    // The test for a zero character matters because strchr also finds the string's terminator,
    // which would pass for a kind.
    const char* hit = c ? std::strchr(kLetters, c >= 'a' ? c - 'a' + 'A' : c) : nullptr;
    return hit ? static_cast<int>(hit - kLetters) : -1;
}

} // namespace

// The general's point gives 0 and a point without a piece -1, so a caller looking for face-down
// pieces tests for more than 0.
int DarkPosition::startKind(int side, int cell) {
    if (cell < 0 || cell > 89 || side < 0 || side > 1) return -1;
    return kRedStart.kind[own(side, cell)];
}

int DarkPosition::fullCount(int kind) {
    return kind >= 0 && kind < kKinds ? kFull[kind] : 0;
}

char DarkPosition::letterOf(int pieceCode) {
    if (pieceCode <= 0) return Notation::kEmpty;
    const char c = kLetters[kindOf(pieceCode)];
    return sideOf(pieceCode) == 0 ? c : static_cast<char>(c - 'A' + 'a');
}

DarkPosition::DarkPosition() {
    reset();
}

void DarkPosition::reset(int side) {
    std::string error;
    readFEN(kStartFEN, error);
    side_ = side == 1 ? 1 : 0;
}

// One byte for each point and then the side to move. Face-down pieces of one side look alike here,
// so the key holds no more than the players can see.
std::string DarkPosition::key() const {
    std::string text(sq_.begin(), sq_.end());
    text += static_cast<char>(side_);
    return text;
}

// A face-down piece moves as the kind that starts on its point, whatever it turns out to be.
int DarkPosition::moveKind(int cell) const {
    const int p = sq_[cell];
    if (!p) return -1;
    const int kind = kindOf(p);
    return kind == kHidden ? startKind(sideOf(p), cell) : kind;
}

// Looks outward from the point for pieces of the other side that could reach it, which avoids
// generating that side's moves. Generals count as attackers only against a general, along an open
// line; their palaces share no rank, so that line is a file.
bool DarkPosition::attacked(int cell, int side) const {
    const int attacker = 1 - side;
    const bool testedIsKing = sq_[cell] && kindOf(sq_[cell]) == King;
    const int from = kPad.toPad[cell];
    const auto isAttacker = [&](int c, int kind) {
        return sq_[c] && sideOf(sq_[c]) == attacker && moveKind(c) == kind;
    };
    // A soldier stands behind the point (as it moves) or, once over the river, beside it.
    const int soldierBehind = attacker == 0 ? -13 : 13;
    for (int line : kLines) {
        int pad = from;
        bool screen = false;
        for (int step = 1;; ++step) {
            pad += line;
            const int c = kPad.toCell[pad];
            // The padded board has a border that maps to a negative cell, so a line ends there
            // without a column test.
            if (c < 0) break;
            if (!sq_[c]) continue;
            // Beyond the first piece just a cannon can strike, and the second piece ends the line
            // whatever it is.
            if (screen) {
                if (isAttacker(c, Cannon)) return true;
                break;
            }
            if (isAttacker(c, Rook) || (testedIsKing && isAttacker(c, King))) return true;
            if (step == 1 && isAttacker(c, Pawn) &&
                (line == soldierBehind || ((line == 1 || line == -1) && !onOwnHalf(attacker, c))))
                return true;
            // The first piece becomes the screen even when it is a cannon itself, since a cannon
            // cannot take without one.
            screen = true;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const int c = kPad.toCell[from + kHorseAttack[i]];
        // The leg is the point next to the horse, not next to the target, so this needs its own
        // table. It is read after the horse's cell is known to be on the board.
        if (c >= 0 && isAttacker(c, Horse) && !sq_[cell + kHorseAttackLeg[i]]) return true;
    }
    // Advisors and elephants: anywhere once face up, in their palace or half while not.
    for (int dir = 0; dir < 4; ++dir) {
        int c = kPad.toCell[from + kMoves[Advisor].offsets[dir]];
        // The limit is tested on the target point, because it restricts where a face-down piece
        // may go.
        if (c >= 0 && isAttacker(c, Advisor) && (kindOf(sq_[c]) != kHidden || inPalace(attacker, cell)))
            return true;
        c = kPad.toCell[from + kMoves[Elephant].offsets[dir]];
        if (c >= 0 && isAttacker(c, Elephant) && !sq_[cell + kElephantEye[dir]] &&
            (kindOf(sq_[c]) != kHidden || onOwnHalf(attacker, cell)))
            return true;
    }
    return false;
}

bool DarkPosition::inCheck(int side) const {
    return king_[side] >= 0 && attacked(king_[side], side);
}

// Tries the move on the board alone and restores it, leaving pools, side and counters as they
// were. A face-down mover can stay unturned here: for its own general it serves only as a blocker,
// so its real kind makes no difference.
bool DarkPosition::leavesKingSafe(const Move& m) {
    const int mover = side_;
    const uint8_t moving = sq_[m.from], target = sq_[m.to];
    const int kingBefore = king_[mover];
    sq_[m.to] = moving;
    sq_[m.from] = 0;
    if (kindOf(moving) == King) king_[mover] = m.to;
    const bool ok = !inCheck(mover);
    sq_[m.from] = moving;
    sq_[m.to] = target;
    king_[mover] = kingBefore;
    return ok;
}

// Walks each piece of the side to move along its offsets. The mode decides whether general safety
// is tested, whether quiet moves are kept, and whether to stop at the first hit; the return value
// has meaning for FirstLegal alone.
template <DarkPosition::Gen Mode> bool DarkPosition::generate(MoveList* out) {
    const int side = side_;
    for (int from = 0; from < 90; ++from) {
        const int p = sq_[from];
        if (!p || sideOf(p) != side) continue;
        const int kind = moveKind(from);
        const bool hidden = kindOf(p) == kHidden;
        const KindMoves& km = kMoves[kind];
        int count = km.count;
        int offsets[8];
        for (int i = 0; i < count; ++i)
            offsets[i] = km.offsets[i];
        if (kind == Pawn) {
            // Forward always, sideways once over the river.
            offsets[0] = side == 0 ? 13 : -13;
            count = 1;
            if (!onOwnHalf(side, from)) {
                offsets[1] = -1;
                offsets[2] = 1;
                count = 3;
            }
        }
        for (int dir = 0; dir < count; ++dir) {
            const int offset = offsets[dir];
            // The destination is tested first. If it is on the board, so is the eye or leg before
            // it, and the index below stays in range.
            if ((kind == Elephant || kind == Horse) && kPad.toCell[kPad.toPad[from] + offset] >= 0 &&
                sq_[from + (kind == Elephant ? kElephantEye[dir] : kHorseLeg[dir])])
                continue;
            int pad = kPad.toPad[from];
            bool screen = false;
            for (int step = 0; step < km.steps; ++step) {
                pad += offset;
                const int to = kPad.toCell[pad];
                if (to < 0) break;
                if ((kind == King || (hidden && kind == Advisor)) && !inPalace(side, to)) break;
                if (hidden && kind == Elephant && !onOwnHalf(side, to)) break;
                const int target = sq_[to];
                // Past a screen only an enemy piece will do. Before one, an empty point will do
                // for any kind, and an enemy piece for any but a cannon.
                const bool candidate = screen ? target && sideOf(target) != side
                                              : !target || (sideOf(target) != side && kind != Cannon);
                if (candidate && (Mode != Gen::PseudoCaptures || target)) {
                    const Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
                    if (Mode == Gen::Pseudo || Mode == Gen::PseudoCaptures || leavesKingSafe(m)) {
                        // Returns before the list is touched, which is why hasLegalMove() can pass
                        // a null pointer.
                        if (Mode == Gen::FirstLegal) return true;
                        // A full list drops further moves instead of writing past its end.
                        if (out->size < static_cast<int>(sizeof(out->moves) / sizeof(out->moves[0])))
                            out->moves[out->size++] = m;
                    }
                }
                if (target) {
                    // Any piece ends the line, except the first one a cannon meets, which becomes
                    // its screen.
                    if (kind != Cannon || screen) break;
                    screen = true;
                }
            }
        }
    }
    return false;
}

void DarkPosition::legalMoves(MoveList& out) {
    out.size = 0;
    generate<Gen::Legal>(&out);
}

bool DarkPosition::hasLegalMove() {
    return generate<Gen::FirstLegal>(nullptr);
}

// These moves may leave the mover's own general attacked, so the caller has to test for that.
void DarkPosition::pseudoMoves(MoveList& out, bool capturesOnly) {
    out.size = 0;
    if (capturesOnly)
        generate<Gen::PseudoCaptures>(&out);
    else
        generate<Gen::Pseudo>(&out);
}

bool DarkPosition::isLegal(const Move& m) {
    if (m.from > 89 || m.to > 89) return false;
    MoveList list;
    legalMoves(list);
    for (int i = 0; i < list.size; ++i)
        if (list.moves[i] == m) return true;
    return false;
}

// The check to make before make(), which uses the outcome as a pool index without testing it. The
// turned kind is looked up for the side to move, the uncovered kind for its opponent.
bool DarkPosition::outcomeFits(const Move& m, Outcome outcome) const {
    const auto fits = [this](int side, int kind) {
        return kind >= 0 && kind < kKinds && pool_[side][kind] > 0;
    };
    if (turns(m) && !fits(side_, outcome.turned)) return false;
    if (uncovers(m) && !fits(1 - side_, outcome.uncovered)) return false;
    return true;
}

// Expects a move of the side to move and an outcome that fits. The undo record keeps the codes as
// they stood, face-down ones included; the real kinds live on in the board and the taken list.
void DarkPosition::make(const Move& m, Outcome outcome, Undo& undo) {
    const int mover = side_, other = 1 - side_;
    undo.move = m;
    undo.moverCode = sq_[m.from];
    undo.capturedCode = sq_[m.to];
    undo.quietBefore = quiet_;
    int moving = sq_[m.from];
    bool changed = false;
    if (kindOf(moving) == kHidden) {
        moving = code(mover, outcome.turned);
        --pool_[mover][outcome.turned];
        --hidden_[mover];
        changed = true;
    }
    if (const int target = sq_[m.to]) {
        if (kindOf(target) == kHidden) {
            --pool_[other][outcome.uncovered];
            --hidden_[other];
            // The real kind is stored, since unmake() reads it back to refill the pool.
            taken_.push_back(static_cast<uint8_t>(code(other, outcome.uncovered)));
        } else {
            taken_.push_back(static_cast<uint8_t>(target));
        }
        changed = true;
    }
    sq_[m.to] = static_cast<uint8_t>(moving);
    sq_[m.from] = 0;
    if (kindOf(moving) == King) king_[mover] = m.to;
    side_ = other;
    // This comes last because inCheck() needs the finished board and general's cell. A capture, a
    // turn-over or a check restarts the count.
    quiet_ = changed || inCheck(other) ? 0 : quiet_ + 1;
}

// Moves must be unmade newest first, as the last taken piece is assumed to belong to this one.
void DarkPosition::unmake(const Undo& undo) {
    const Move& m = undo.move;
    side_ ^= 1;
    const int mover = side_, other = 1 - side_;
    if (kindOf(undo.moverCode) == kHidden) {
        // The mover's real kind is still on its destination, so it has to be read before that
        // point is restored below.
        ++pool_[mover][kindOf(sq_[m.to])];
        ++hidden_[mover];
    }
    if (undo.capturedCode) {
        if (kindOf(undo.capturedCode) == kHidden) {
            ++pool_[other][kindOf(taken_.back())];
            ++hidden_[other];
        }
        taken_.pop_back();
    }
    sq_[m.from] = undo.moverCode;
    sq_[m.to] = undo.capturedCode;
    if (kindOf(undo.moverCode) == King) king_[mover] = m.from;
    quiet_ = undo.quietBefore;
}

// A face-down piece is none of the three harmless kinds, so one left on the board prevents the
// material draw even if it would turn out to be an advisor.
bool DarkPosition::canDraw() const {
    if (quiet_ >= 50) return true;
    for (const uint8_t p : sq_)
        if (p && kindOf(p) != King && kindOf(p) != Advisor && kindOf(p) != Elephant) return false;
    return true;
}

// Starts from full sets and subtracts what is face up or taken; the rest must be face down. At the
// start one general is subtracted from sixteen, leaving fifteen. A pool may go below zero here,
// which readFEN() reports.
void DarkPosition::recount() {
    king_[0] = king_[1] = -1;
    hidden_[0] = hidden_[1] = 0;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < kKinds; ++k)
            pool_[s][k] = static_cast<int8_t>(kFull[k]);
    for (int cell = 0; cell < 90; ++cell) {
        const int p = sq_[cell];
        if (!p) continue;
        if (kindOf(p) == kHidden) {
            ++hidden_[sideOf(p)];
            continue;
        }
        --pool_[sideOf(p)][kindOf(p)];
        if (kindOf(p) == King) king_[sideOf(p)] = cell;
    }
    for (const uint8_t p : taken_)
        --pool_[sideOf(p)][kindOf(p)];
}

// Builds the new position in a copy and assigns it at the very end, so a refused text leaves this
// one unchanged.
bool DarkPosition::readFEN(std::string_view text, std::string& error) {
    if (text.size() > kMaxText) {
        error = "longer than " + std::to_string(kMaxText) + " characters";
        return false;
    }
    std::vector<std::string_view> fields;
    for (size_t at = 0; at < text.size();) {
        const size_t space = text.find(' ', at);
        const size_t end = space == std::string_view::npos ? text.size() : space;
        if (end > at) fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (fields.empty() || fields.size() > 4) {
        error = "expected a board and up to three fields (side, taken pieces, quiet plies)";
        return false;
    }
    DarkPosition next = *this;
    next.sq_.fill(0);
    next.taken_.clear();
    next.quiet_ = 0;
    int rank = 0, col = 0;
    for (const char c : fields[0]) {
        if (c == '/') {
            // A short rank leaves the loop with a column other than 9, and an eleventh rank with
            // rank 10; the test after the loop refuses both.
            if (col != 9 || ++rank > 9) break;
            col = 0;
        } else if (c >= '1' && c <= '9') {
            col += c - '0';
        } else if (const int kind = kindOfLetter(c); kind >= 0 && col < 9) {
            // The text begins with the top rank, so its first point is (9 - 0) * 9 = cell 81.
            next.sq_[(9 - rank) * 9 + col++] = static_cast<uint8_t>(code(c >= 'a' ? 1 : 0, kind));
        } else {
            // Sends a bad character to the same error as a rank that is too long.
            col = 10;
        }
        if (col > 9) {
            error = "rank " + std::to_string(rank + 1) + " is not nine points of K A E H R C P X or a digit";
            return false;
        }
    }
    if (rank != 9 || col != 9) {
        error = "the board is not ten ranks of nine points";
        return false;
    }
    const std::string_view sideField = fields.size() > 1 ? fields[1] : "r";
    if (sideField != "r" && sideField != "w" && sideField != "b") {
        error = "unknown side to move '" + std::string(sideField) + "'";
        return false;
    }
    next.side_ = sideField == "b" ? 1 : 0;
    if (fields.size() > 2 && fields[2] != "-") {
        for (const char c : fields[2]) {
            const int kind = kindOfLetter(c);
            // Refuses unknown letters, which give -1, along with generals and the face-down mark.
            if (kind <= King || kind == kHidden) {
                error = "taken pieces must be letters A E H R C P, upper or lower case, or '-'";
                return false;
            }
            next.taken_.push_back(static_cast<uint8_t>(code(c >= 'a' ? 1 : 0, kind)));
        }
    }
    if (fields.size() > 3) {
        next.quiet_ = 0;
        for (const char c : fields[3]) {
            // Testing before each digit keeps the number from overflowing. "1000" passes here with
            // 100 before its last digit and is caught after the loop.
            if (c < '0' || c > '9' || next.quiet_ > 999) {
                error = "quiet plies must be a number up to 999";
                return false;
            }
            next.quiet_ = next.quiet_ * 10 + (c - '0');
        }
        if (next.quiet_ > 999) {
            error = "quiet plies must be a number up to 999";
            return false;
        }
    }
    next.recount();
    for (int cell = 0; cell < 90; ++cell) {
        const int p = next.sq_[cell];
        // The general's point is refused too, because a general is never face down.
        if (p && kindOf(p) == kHidden && (startKind(sideOf(p), cell) <= King)) {
            error = "a face-down piece stands off its side's start points";
            return false;
        }
    }
    for (int s = 0; s < 2; ++s) {
        // A second general brings that pool to -1, so this also rejects duplicates.
        if (next.king_[s] < 0 || !inPalace(s, next.king_[s]) || next.pool_[s][King] != 0) {
            error = std::string(s == 0 ? "red" : "black") + " needs one general in its palace";
            return false;
        }
        int unaccounted = 0;
        for (int k = 0; k < kKinds; ++k) {
            if (next.pool_[s][k] < 0) {
                error = std::string("more ") + kLetters[k] + " pieces of " + (s == 0 ? "red" : "black") +
                        " than a side has";
                return false;
            }
            unaccounted += next.pool_[s][k];
        }
        // If a face-down chariot is missing from the start and not listed as taken, fifteen are
        // unaccounted for but fourteen lie face down.
        if (unaccounted != next.hidden_[s]) {
            error = std::string(s == 0 ? "red" : "black") +
                    "'s pieces on the board and taken do not add up to sixteen";
            return false;
        }
    }
    // Otherwise the side to move could take the general.
    if (next.inCheck(1 - next.side_)) {
        error = "the side not to move is in check";
        return false;
    }
    *this = std::move(next);
    return true;
}

std::string DarkPosition::writeFEN() const {
    Notation::Letters board = Notation::emptyLetters();
    for (int cell = 0; cell < 90; ++cell)
        board[cell] = letterOf(sq_[cell]);
    std::string taken;
    for (const uint8_t p : taken_)
        taken += letterOf(p);
    // The "-" for an empty list keeps the quiet plies in their place as the fourth field.
    return Notation::writeFEN(board, side_) + " " + (taken.empty() ? "-" : taken) + " " +
           std::to_string(quiet_);
}

// A red move that turns up a chariot and takes a face-down horse ends in "=Rxh"; letter case shows
// the owner.
std::string DarkPosition::moveText(const Move& m, Outcome outcome, int side) {
    std::string text = Notation::moveText(m.from, m.to);
    if (outcome.turned >= 0 && outcome.turned < kKinds)
        text += std::string("=") + letterOf(code(side, outcome.turned));
    if (outcome.uncovered >= 0 && outcome.uncovered < kKinds)
        text += std::string("x") + letterOf(code(1 - side, outcome.uncovered));
    return text;
}

// The outputs are written only on success. The case of the letters is accepted either way, as the
// text does not say who moves.
bool DarkPosition::parseMoveText(std::string_view text, Move& m, Outcome& outcome) {
    int from = 0, to = 0;
    if (text.size() < 4 || !Notation::parseMoveText(text.substr(0, 4), from, to)) return false;
    Outcome parsed;
    std::string_view rest = text.substr(4);
    if (rest.size() >= 2 && rest[0] == '=') {
        parsed.turned = static_cast<int8_t>(kindOfLetter(rest[1]));
        if (parsed.turned < 0 || parsed.turned == kHidden) return false;
        rest.remove_prefix(2);
    }
    if (rest.size() >= 2 && rest[0] == 'x') {
        parsed.uncovered = static_cast<int8_t>(kindOfLetter(rest[1]));
        if (parsed.uncovered < 0 || parsed.uncovered == kHidden) return false;
        rest.remove_prefix(2);
    }
    // Catches whatever the two suffixes did not use up, such as a lone "=" or suffixes in the
    // wrong order.
    if (!rest.empty()) return false;
    m = Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
    outcome = parsed;
    return true;
}
