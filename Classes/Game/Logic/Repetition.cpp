#include "Classes/Game/Logic/Repetition.h"

#include "Classes/Game/Logic/GameRule.h"

#include <array>
#include <cstdint>

namespace {

// A position as the piece on each point (side and kind, 0 when empty): two pieces of
// the same kind that swap places give the same position.
using Points = std::array<int8_t, 90>;

int8_t pieceCode(const std::shared_ptr<Cell>& cell) {
    return cell->isEmpty() ? 0 : static_cast<int8_t>(1 + cell->getChessId() + 7 * cell->getPlayerId());
}

Points pointsOf(const GameRule& board) {
    Points points{};
    for (int id = 0; id < 90; ++id)
        points[id] = pieceCode(board.getCell(id));
    return points;
}

// Walks back through the moves from the board's position, putting each one's points
// back as they were before it, and looks for `target` among the positions before move
// i with (moves - i) % 2 == parity (the same side to move as the target). Returns the
// index of the earlier of the last two matches, -1 when there are fewer than two.
int firstOfThree(const GameRule& board, const Points& target, int parity) {
    const auto moves = board.getHistory()->getListMove();
    const int n = static_cast<int>(moves.size());
    Points before = pointsOf(board);
    int matches = 0;
    for (int i = n - 1; i >= 0; --i) {
        const auto& m = moves[i];
        // A capture cannot be taken back in the game: no earlier position can match.
        if (!m || !m->from() || !m->to() || !m->to()->isEmpty()) break;
        before[m->from()->getCellId()] = pieceCode(m->from());
        before[m->to()->getCellId()] = pieceCode(m->to());
        if ((n - i) % 2 == parity && before == target && ++matches == 2) return i;
    }
    return -1;
}

// Perpetual check or a plain repetition, by the checks of the moves from `first` on and
// of a last move (when `lastMover` is 0 or 1) not yet in the history.
GameResult verdict(const GameRule& board, int first, int lastMover, bool lastChecks) {
    const auto moves = board.getHistory()->getListMove();
    bool checkedAll[2] = {true, true};
    for (size_t i = static_cast<size_t>(first); i < moves.size(); ++i) {
        const int mover = moves[i]->from()->getPlayerId();
        if (mover == 0 || mover == 1) checkedAll[mover] = checkedAll[mover] && moves[i]->isCheckMate();
    }
    if (lastMover == 0 || lastMover == 1) checkedAll[lastMover] = checkedAll[lastMover] && lastChecks;
    if (checkedAll[0] != checkedAll[1])
        return GameResult::win(checkedAll[0] ? 1 : 0, GameResult::Reason::PerpetualCheck);
    return GameResult::draw(GameResult::Reason::Repetition);
}

} // namespace

GameResult Repetition::judge(const GameRule& board) {
    const int first = firstOfThree(board, pointsOf(board), 0);
    return first < 0 ? GameResult::ongoing() : verdict(board, first, -1, false);
}

GameResult Repetition::judgeMove(GameRule& board, int from, int to) {
    const auto origin = board.getCell(from);
    const auto target = board.getCell(to);
    if (!origin || !target || origin->isEmpty() || !target->isEmpty()) return GameResult::ongoing();
    Points after = pointsOf(board);
    after[to] = after[from];
    after[from] = 0;
    const int first = firstOfThree(board, after, 1);
    if (first < 0) return GameResult::ongoing();
    const int mover = origin->getPlayerId();
    board.makeMove(origin, target);
    const bool checks = board.isCheckMate(1 - mover);
    board.unMakeMove();
    return verdict(board, first, mover, checks);
}

std::shared_ptr<GameMove> Repetition::winningMove(GameRule& board, int side) {
    for (const auto& m : board.GenMove(side))
        if (judgeMove(board, m->from()->getCellId(), m->to()->getCellId()).winner() == side) return m;
    return nullptr;
}

bool Repetition::givesAway(GameRule& board, int side, const std::shared_ptr<GameMove>& move) {
    if (judgeMove(board, move->from()->getCellId(), move->to()->getCellId()).winner() == 1 - side)
        return true;
    board.move(move);
    const bool lost = winningMove(board, 1 - side) != nullptr;
    board.undo();
    return lost;
}
