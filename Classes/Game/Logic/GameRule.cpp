/*
 * Keeps the position as 90 cells, each holding a piece index: -1 for empty, 0 to 15 for red, 16 to
 * 31 for black, with the kings at 0 and 16. GenMove walks the moves the pieces can make and keeps
 * those that leave the mover's king unattacked; checkAttach is the attack test behind every such
 * decision. Moves made by move or makeMove push a record, and undo restores the cells, piece
 * counts and quiet-ply count from the newest one, so moves must be taken back in reverse order.
 * FEN text is read and written here as well.
 */
#include "Classes/Game/Logic/GameRule.h"

#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Game/Logic/MoveTables.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Utility.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace MoveTables;

// Start point of every piece index.
constexpr int kStartCell[32] = {4,  0,  8,  19, 25, 1,  7,  2,  6,  3,  5,  27, 29, 31, 33, 35,
                                85, 81, 89, 64, 70, 82, 88, 83, 87, 84, 86, 54, 56, 58, 60, 62};

// First piece index and capacity of each kind, for red (black adds 16).
constexpr int kFirstIndex[7] = {0, 9, 7, 5, 1, 3, 11};
// Together with kFirstIndex this fills 0 to 15 without gaps: rooks have 1 and 2, cannons 3 and 4,
// and so on up to the pawns at 11 to 15. One piece over its capacity would take an index of
// another kind or side.
constexpr int kCapacity[7] = {1, 2, 2, 2, 2, 2, 5};

// Longest text the reader accepts; real positions are far shorter.
constexpr size_t kMaxFenLength = 1024;

inline bool emptyIndex(int index) {
    return index < 0 || index > 31;
}

// Case is ignored here; readFEN takes the side from it. The result -1 makes readFEN count the
// character as one empty point.
int kindOfLetter(char c) {
    switch (c) {
    case 'K':
    case 'k':
        return King;
    case 'A':
    case 'a':
        return Advisor;
    case 'E':
    case 'e':
        return Elephant;
    case 'H':
    case 'h':
        return Horse;
    case 'R':
    case 'r':
        return Rook;
    case 'C':
    case 'c':
        return Cannon;
    case 'P':
    case 'p':
        return Pawn;
    default:
        return -1;
    }
}

} // namespace

GameRule::GameRule() : history_(History::create()) {
    // The 90 points live side by side in one block that the shared cells point into, so
    // the move generator reads them without a pointer per point.
    auto points = std::make_shared<std::vector<Cell>>();
    // Reserved in full so that the vector never reallocates while it is filled; points_ and the
    // shared cells hold addresses inside it, so it must not grow later either.
    points->reserve(90);
    for (int id = 0; id < 90; ++id)
        points->emplace_back(id, -1);
    points_ = points->data();
    cells_.reserve(90);
    // Each pointer shares ownership of the whole block, which therefore lives as long as any cell
    // is held, even by an outside caller.
    for (int id = 0; id < 90; ++id)
        cells_.push_back(std::shared_ptr<Cell>(points, &(*points)[id]));
}

std::shared_ptr<GameRule> GameRule::create() {
    return std::make_shared<GameRule>();
}

// All points are emptied first, since pieces of the old position may stand where the start
// position has none. Counts, history and quiet plies are reset with the cells, as undo relies on
// them agreeing.
void GameRule::resetGameBoard() {
    for (auto& cell : cells_)
        cell->setIndex(-1);
    for (int index = 0; index < 32; ++index)
        cells_[kStartCell[index]]->setIndex(index);
    for (auto& side : pieceCount_)
        for (int kind = 0; kind < 7; ++kind)
            side[kind] = kCapacity[kind];
    history_->reset();
    generatedMoves_.clear();
    quietPlies_ = 0;
}

std::shared_ptr<Cell> GameRule::getCell(int cellId) const {
    if (cellId < 0 || cellId > 89) return nullptr;
    return cells_[cellId];
}

int GameRule::getPieceCount(int side, int kind) const {
    if (side < 0 || side > 1 || kind < 0 || kind > 6) return 0;
    return pieceCount_[side][kind];
}

// An empty index is ignored, so it never reaches the array lookup.
void GameRule::adjustCount(int index, int delta) {
    if (emptyIndex(index)) return;
    pieceCount_[Utility::getPlayerId(index)][Utility::getChessId(index)] += delta;
}

// Most moves cannot uncover the king, so the trial on the board is made only where the watch says
// it might. The watch is taken once, before the walk, and holds for the whole list because each
// trial restores the position.
GameRule::MoveList GameRule::GenMove(int side) {
    generatedMoves_.clear();
    if (side != 0 && side != 1) return {};
    const KingWatch watch = watchKing(side);
    forEachMove(side, [&](int from, int to) {
        if (!watch.mayExpose(from, to) || isLegal(from, to))
            generatedMoves_.push_back(GameMove::create(cells_[from], cells_[to]));
    });
    return generatedMoves_;
}

// Tells whether the piece's way of moving gets it there, blocked legs, eyes and screens included;
// whether its own king is left attacked is not tested. The walk runs to its end even after a
// match.
bool GameRule::reaches(int fromId, int toId) const {
    if (fromId < 0 || fromId > 89 || toId < 0 || toId > 89 || emptyIndex(indexAt(fromId))) return false;
    bool found = false;
    forEachMove(Utility::getPlayerId(indexAt(fromId)),
                [&](int from, int to) { found = found || (from == fromId && to == toId); });
    return found;
}

// Visits every move by movement rules alone, in order of origin point, then table direction, then
// distance. It reads the live cells between visits, so a visitor that changes the board must
// restore it before returning, as isLegal does.
template <class Visit> void GameRule::forEachMove(int side, Visit visit) const {
    for (int from = 0; from < 90; ++from) {
        const int index = indexAt(from);
        if (emptyIndex(index) || Utility::getPlayerId(index) != side) continue;
        const int kind = Utility::getChessId(index);
        const KindMoves& km = kMoves[kind];
        // Only pawns have a direction that depends on the side. The other kinds keep their offsets
        // unchanged, which also keeps the eye and leg tables in step with dir.
        const int sign = (kind == Pawn && side == 1) ? -1 : 1;
        for (int dir = 0; dir < km.count; ++dir) {
            const int offset = sign * km.offsets[dir];
            int pad = kPad.toPad[from];
            bool screen = false;
            for (int step = 0; step < km.steps; ++step) {
                pad += offset;
                // The padded board gives a negative cell for points off the edge, so a slide
                // cannot wrap from one row into the next.
                const int to = kPad.toCell[pad];
                if (to < 0) break;
                // The masks are laid out for red; black looks them up turned by half a board, so
                // point 85, where its king starts, reads the entry of point 4.
                if (!(kMask[side == 0 ? to : 89 - to] & km.maskBit)) break;
                const int target = indexAt(to);
                const bool occupied = !emptyIndex(target);
                if (!screen) {
                    bool candidate = !occupied || Utility::getPlayerId(target) != side;
                    // The eye lies between origin and target, so it is on the board once the
                    // target is. The same holds for the horse's leg below.
                    if (kind == Elephant && !emptyIndex(indexAt(from + kElephantEye[dir]))) candidate = false;
                    if (kind == Horse && !emptyIndex(indexAt(from + kHorseLeg[dir]))) candidate = false;
                    // A cannon moves without capturing up to the first piece, which then becomes
                    // its screen; past that, the next piece met is the only possible target, and
                    // the slide ends there whichever side owns it.
                    if (kind == Cannon && occupied) candidate = false;
                    if (candidate) visit(from, to);
                    if (occupied) {
                        if (kind != Cannon) break;
                        screen = true;
                    }
                } else if (occupied) {
                    if (Utility::getPlayerId(target) != side) visit(from, to);
                    break;
                }
            }
        }
    }
}

GameRule::KingWatch GameRule::watchKing(int side) const {
    KingWatch watch;
    watch.king = getPosKing(side);
    // Without its king on the board every move gets the full test (of the last palace point).
    watch.testAll = indexAt(watch.king) != side * 16 || checkAttach(watch.king, side);
    return watch;
}

// Only a piece leaving or entering one of the king's lines (a rook's open line, a
// cannon's screen, the facing kings) or leaving a horse's leg next to the king can
// expose it; the king's own moves and every move out of check are tested in full.
bool GameRule::KingWatch::mayExpose(int from, int to) const {
    if (testAll) return true;
    const auto onLine = [this](int cell) { return cell / 9 == king / 9 || cell % 9 == king % 9; };
    // A horse's leg lies diagonally next to the king: with the king on 4, a horse on 21 is blocked
    // by a piece on 12, and moving that piece away opens the attack. Only the origin matters, as
    // arriving there can only block.
    const bool diagonalNeighbour = std::abs(from / 9 - king / 9) == 1 && std::abs(from % 9 - king % 9) == 1;
    return onLine(from) || onLine(to) || diagonalNeighbour;
}

// The legality test of moveInvalid without the history record: the same trial move,
// attack test and take-back, done on the two indices directly.
bool GameRule::isLegal(int fromId, int toId) {
    const int moving = indexAt(fromId);
    const int captured = indexAt(toId);
    // Both indices are saved before the first write, since this one overwrites the captured piece.
    // Piece counts and history stay untouched, so the two writes after the test restore
    // everything.
    cells_[toId]->setIndex(moving);
    cells_[fromId]->setIndex(-1);
    const bool legal = !isCheckMate(Utility::getPlayerId(moving));
    cells_[fromId]->setIndex(moving);
    cells_[toId]->setIndex(captured);
    return legal;
}

std::shared_ptr<GameMove> GameRule::genPush(const std::shared_ptr<Cell>& from,
                                            const std::shared_ptr<Cell>& to) {
    // A true result from moveInvalid means that the move is allowed; a refused move comes back as
    // an empty one without cells.
    if (moveInvalid(from, to)) return GameMove::create(from, to);
    return GameMove::create();
}

// Returns true when the move leaves the mover's own king unattacked, and false for a missing cell.
// How the piece moves is not checked; reaches covers that.
bool GameRule::moveInvalid(const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to) {
    if (!from || !to) return false;
    makeMove(from, to);
    // After the trial the moving piece stands on the target, so its side is read there, and this
    // must happen before the move is taken back.
    const bool legal = !isCheckMate(to->getPlayerId());
    unMakeMove();
    return legal;
}

// Records snapshots before touching the cells, because undo puts back what they hold. It works on
// the cells passed in while undo writes by cell id, so they must be the board's own cells. The
// check flag and the quiet-ply count are left alone, unlike in move.
void GameRule::makeMove(const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to) {
    if (!from || !to) return;
    auto trial = GameMove::create(from, to);
    trial->setQuietPliesBefore(quietPlies_);
    history_->push_back(trial);
    if (!to->isEmpty()) adjustCount(to->getIndex(), -1);
    to->setIndex(from->getIndex());
    from->setIndex(-1);
}

void GameRule::unMakeMove() {
    undo();
}

int GameRule::getPosKing(int side) const {
    if (side != 0 && side != 1) return -1;
    const int king = side == 0 ? 0 : 16;
    for (int cell : kPalace[side])
        if (indexAt(cell) == king) return cell;
    // Without a king in the palace this point stands in for it, so callers that need to know must
    // look at the index there.
    return kPalace[side][8];
}

// True when the side's king is attacked, that is, in check; whether a legal move remains is not
// examined.
bool GameRule::isCheckMate(int side) const {
    if (side != 0 && side != 1) return false;
    return checkAttach(getPosKing(side), side);
}

// Looks outward from the point for pieces of the other side that attack it, instead of generating
// that side's moves. The point may be empty or hold any piece.
bool GameRule::checkAttach(int cellId, int side) const {
    if (cellId < 0 || cellId > 89 || (side != 0 && side != 1)) return false;
    const int attacker = 1 - side;
    const int base = attacker * 16;
    const int tested = indexAt(cellId);
    // Facing along an open line counts as an attack only between two kings, so an enemy king does
    // not attack other points this way.
    const bool testedIsKing = tested == 0 || tested == 16;
    const int from = kPad.toPad[cellId];
    // Lines: rooks, the facing king and adjacent pawns before the first piece, cannons
    // right after it.
    for (int line : kLines) {
        int pad = from;
        bool screen = false;
        for (int step = 1;; ++step) {
            pad += line;
            const int cell = kPad.toCell[pad];
            if (cell < 0) break;
            const int index = indexAt(cell);
            // Empty points do not end the line; the loop stops at the board's edge, at an attacker
            // or at the second piece.
            if (emptyIndex(index)) continue;
            const bool enemy = Utility::getPlayerId(index) == attacker;
            const int kind = Utility::getChessId(index);
            if (screen) {
                if (enemy && kind == Cannon) return true;
                break;
            }
            if (enemy) {
                if (kind == Rook) return true;
                if (kind == King && testedIsKing) return true;
                // A pawn attacks from beside the point or from in front of it.
                if (kind == Pawn && step == 1 && line != (side == 0 ? -13 : 13)) return true;
            }
            // The first piece becomes the screen whichever side it belongs to, an enemy cannon
            // included.
            screen = true;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const int cell = kPad.toCell[from + kHorseAttack[i]];
        if (cell < 0) continue;
        const int index = indexAt(cell);
        // The attacker's horses have indices 5 and 6 above its base, so 21 and 22 for black. The
        // leg is the one next to the horse, not next to the tested point, as a horse is blocked at
        // its own first step.
        if ((index == base + 5 || index == base + 6) && emptyIndex(indexAt(cellId + kHorseAttackLeg[i])))
            return true;
    }
    return false;
}

// Plays a move without testing its legality and returns the captured index, or -1 both for no
// capture and for an ignored move. The move object itself goes into the history, so its cells must
// be snapshots, not the board's own, for undo to find the old pieces in them.
int GameRule::move(const std::shared_ptr<GameMove>& m) {
    if (!m || !m->from() || !m->to() || m->from()->getCellId() < 0 || m->from()->getCellId() > 89 ||
        m->to()->getCellId() < 0 || m->to()->getCellId() > 89) {
        QLOG("GAME RULE MOVE without two board cells ignored");
        return -1;
    }
    const int fromId = m->from()->getCellId();
    const int toId = m->to()->getCellId();
    const int captured = indexAt(toId);
    const int moving = indexAt(fromId);
    if (!m->to()->isEmpty()) adjustCount(m->to()->getIndex(), -1);
    cells_[fromId]->setIndex(-1);
    cells_[toId]->setIndex(moving);
    const int opponent = m->from()->getPlayerId() == 1 ? 0 : 1;
    const bool check = isCheckMate(opponent);
    QLOG("GAME RULE MOVE CHECK IS MATE %s - PLAYER %d", check ? "TRUE" : "FALSE", opponent);
    m->setCheckMate(check);
    // Stored before the count changes: with 12 quiet plies a capture sets the count to 0, and undo
    // brings back 12.
    m->setQuietPliesBefore(quietPlies_);
    history_->push_back(m);
    quietPlies_ = (check || !emptyIndex(captured)) ? 0 : quietPlies_ + 1;
    return captured;
}

// Takes back the newest record, whether made by move or makeMove, and returns it. A null or a
// record without two board cells is returned with the position unchanged.
std::shared_ptr<GameMove> GameRule::undo() {
    auto m = history_->pop_back();
    if (!m || !m->from() || !m->to()) return m;
    const int fromId = m->from()->getCellId();
    const int toId = m->to()->getCellId();
    if (fromId < 0 || fromId > 89 || toId < 0 || toId > 89) return m;
    if (!m->to()->isEmpty()) adjustCount(m->to()->getIndex(), +1);
    cells_[fromId]->setIndex(m->from()->getIndex());
    cells_[toId]->setIndex(m->to()->getIndex());
    // A negative value means that the count was never stored, so the current one stays.
    if (m->quietPliesBefore() >= 0) quietPlies_ = m->quietPliesBefore();
    return m;
}

bool GameRule::canDraw() const {
    // Advisors and elephants are left out because they cannot reach the enemy king. While any of
    // the other four kinds is left on either side, the quiet-ply count decides.
    for (const auto& side : pieceCount_)
        if (side[Horse] > 0 || side[Rook] > 0 || side[Cannon] > 0 || side[Pawn] > 0) return quietPlies_ == 50;
    return true;
}

// Returns the side to move, 0 or 1, or -1 when the text is refused. The position is built in local
// arrays first, so a refusal at any stage leaves the board as it was.
int GameRule::readFEN(const std::string& text) {
    if (text.size() > kMaxFenLength) {
        QLOG("FEN refused: %zu characters", text.size());
        return -1;
    }
    const auto fields = Utils::splitByRegex(text, "[/ s,]+");
    // Ten ranks and the side field are the least that is needed; further fields are ignored.
    if (fields.size() < 11) {
        QLOG("FEN refused: %zu fields in '%s'", fields.size(), text.c_str());
        return -1;
    }
    int board[90];
    for (int& b : board)
        b = -1;
    int counts[2][7] = {};
    for (int rank = 0; rank < 10; ++rank) {
        // The text starts with black's back rank, so field 0 fills points 81 to 89 and field 9
        // fills points 0 to 8.
        const int row = 9 - rank;
        int col = 0;
        for (const char c : fields[rank]) {
            if (c >= '0' && c <= '9') {
                col += c - '0';
            } else if (const int kind = kindOfLetter(c); kind >= 0) {
                const int side = (c >= 'a' && c <= 'z') ? 1 : 0;
                // Tested before the write: after "9" another piece would land on column 9, which
                // is the next row's first point or, in the top row, past the array.
                if (col > 8) {
                    QLOG("FEN refused: rank %d wider than nine columns in '%s'", rank, text.c_str());
                    return -1;
                }
                if (counts[side][kind] >= kCapacity[kind]) {
                    QLOG("FEN refused: too many '%c' in '%s'", c, text.c_str());
                    return -1;
                }
                // The second black cannon gets 16 + 3 + 1 = 20.
                board[row * 9 + col] = side * 16 + kFirstIndex[kind] + counts[side][kind];
                ++counts[side][kind];
                ++col;
            } else {
                ++col;
            }
            // Catches runs of digits that add up to more than nine. A rank that ends early is
            // accepted, with its remaining points empty.
            if (col > 9) {
                QLOG("FEN refused: rank %d wider than nine columns in '%s'", rank, text.c_str());
                return -1;
            }
        }
    }
    if (counts[0][King] == 0 || counts[1][King] == 0) {
        QLOG("FEN refused: a king is missing in '%s'", text.c_str());
        return -1;
    }
    const char sideChar = fields[10].empty() ? '\0' : fields[10][0];
    // Every other character, or an empty field, means black.
    const int sideToMove = (sideChar == 'r' || sideChar == 'R' || sideChar == 'w' || sideChar == 'W') ? 0 : 1;
    for (int id = 0; id < 90; ++id)
        cells_[id]->setIndex(board[id]);
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 7; ++kind)
            pieceCount_[side][kind] = counts[side][kind];
    return sideToMove;
}

std::string GameRule::positionProblem(int sideToMove) const {
    if (sideToMove != 0 && sideToMove != 1) return "no side to move";
    // Found on the whole board: a king a text put outside its palace counts as well.
    int red = -1, black = -1;
    for (int id = 0; id < 90; ++id) {
        if (indexAt(id) == 0) red = id;
        if (indexAt(id) == 16) black = id;
    }
    if (red < 0 || black < 0) return "a general is missing";
    // Checked before the general attack test, which would also report facing kings, so that this
    // case gets its own message.
    if (red % 9 == black % 9) {
        bool open = true;
        for (int id = std::min(red, black) + 9; open && id < std::max(red, black); id += 9)
            open = emptyIndex(indexAt(id));
        if (open) return "the generals face each other on an open file";
    }
    // The king tested belongs to the side not to move. Its real point is passed on, as getPosKing
    // searches only the palace.
    if (checkAttach(sideToMove == 0 ? black : red, 1 - sideToMove))
        return std::string(sideToMove == 0 ? "red" : "black") + ", to move, could take the " +
               (sideToMove == 0 ? "black" : "red") + " general";
    return {};
}

// Only the placement is handed on; the side to move is not part of it.
std::string GameRule::writeFEN() const {
    Notation::Letters board = Notation::emptyLetters();
    for (int id = 0; id < 90; ++id)
        if (!emptyIndex(indexAt(id))) board[id] = Utility::chessIndex2char(indexAt(id));
    return Notation::writeBoard(board);
}
