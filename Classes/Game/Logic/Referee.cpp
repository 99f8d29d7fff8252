/*
 * Returns the first ending that holds, so a position that falls under the draw rule is a draw even
 * when the side to move has no legal move.
 */
#include "Classes/Game/Logic/Referee.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/MoveTables.h"
#include "Classes/Game/Logic/Repetition.h"

namespace {

// Neither side has a horse, rook, cannon or pawn: no check can ever be given.
bool noAttackerLeft(const GameRule& board) {
    using namespace MoveTables;
    for (int side = 0; side < 2; ++side)
        for (int kind : {Horse, Rook, Cannon, Pawn})
            if (board.getPieceCount(side, kind) > 0) return false;
    return true;
}

} // namespace

GameResult Referee::judge(GameRule& board, int sideToMove) {
    if (const GameResult repeated = Repetition::judge(board); repeated.isOver()) return repeated;
    // canDraw does not tell which limit was met, so the reason is worked out from the pieces left.
    if (board.canDraw())
        return GameResult::draw(noAttackerLeft(board) ? GameResult::Reason::Material
                                                      : GameResult::Reason::MoveLimit);
    // The side without a move loses either way; the check test picks only the reason.
    if (board.GenMove(sideToMove).empty())
        return GameResult::win(1 - sideToMove, board.isCheckMate(sideToMove) ? GameResult::Reason::Checkmate
                                                                             : GameResult::Reason::Stalemate);
    return GameResult::ongoing();
}
