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

} // namespace

GameResult Repetition::judge(const GameRule& board) {
    const auto moves = board.getHistory()->getListMove();
    const int n = static_cast<int>(moves.size());
    Points now{};
    for (int id = 0; id < 90; ++id)
        now[id] = pieceCode(board.getCell(id));

    // Walk back through the moves, putting each one's points back as they were before
    // it: after undoing move i the points are the position before it, and positions
    // n - 2, n - 4, ... have the same side to move as now.
    Points before = now;
    int occurrences = 1;
    int first = -1;
    for (int i = n - 1; i >= 0 && first < 0; --i) {
        const auto& m = moves[i];
        if (!m || !m->from() || !m->to()) return GameResult::ongoing();
        // A capture cannot be taken back in the game: no earlier position can match.
        if (!m->to()->isEmpty()) break;
        before[m->from()->getCellId()] = pieceCode(m->from());
        before[m->to()->getCellId()] = pieceCode(m->to());
        if ((n - i) % 2 == 0 && before == now && ++occurrences == 3) first = i;
    }
    if (first < 0) return GameResult::ongoing();

    // Whether each side gave check with every one of its moves of the cycle.
    bool checkedAll[2] = {true, true};
    for (int i = first; i < n; ++i) {
        const int mover = moves[i]->from()->getPlayerId();
        if (mover == 0 || mover == 1) checkedAll[mover] = checkedAll[mover] && moves[i]->isCheckMate();
    }
    if (checkedAll[0] != checkedAll[1])
        return GameResult::win(checkedAll[0] ? 1 : 0, GameResult::Reason::PerpetualCheck);
    return GameResult::draw(GameResult::Reason::Repetition);
}
