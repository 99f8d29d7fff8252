/*
 * Tests a FEN text in steps and returns the first objection in words. problem() reads it with
 * GameRule, compares it with FastBoard's own writing of the position, then checks the side to
 * move, each piece's point through reachable(), and last whether black is in check.
 */
#include "tools/quorlin-tool/PuzzleRules.h"

#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"

namespace puzzles {

bool PuzzleRules::reachable(int side, int kind, int cell) {
    if (cell < 0 || cell > 89) return false;
    // Seen from the piece's own side: row 0 is its back rank.
    const int own = side == 0 ? cell : 89 - cell;
    // Black's cells are turned by 180 degrees: a black elephant on 87 becomes 2 and passes.
    const int row = own / 9, col = own % 9;
    switch (kind) {
    case 0:
        return row <= 2 && col >= 3 && col <= 5;
    case 1:
        return own == 3 || own == 5 || own == 13 || own == 21 || own == 23;
    case 2:
        return own == 2 || own == 6 || own == 18 || own == 22 || own == 26 || own == 38 || own == 42;
    case 6:
        // Before crossing, a pawn cannot have left its file: a red one on 29 (row 3, column 2)
        // passes, on 28 it does not.
        return row >= 5 || ((row == 3 || row == 4) && col % 2 == 0);
    default:
        return true;
    }
}

std::string PuzzleRules::problem(const std::string& fen) {
    GameRule rule;
    const int side = rule.readFEN(fen);
    if (side < 0) return "the board cannot hold this text";
    FastBoard board;
    board.load(fen);
    if (board.fen() != fen) return "not in canonical form (expected '" + board.fen() + "')";
    if (side != 0) return "red is not to move";
    for (int cell = 0; cell < 90; ++cell) {
        const auto c = rule.getCell(cell);
        if (c->isEmpty()) continue;
        if (!reachable(c->getPlayerId(), c->getChessId(), cell))
            return std::string("'") + Utility::chessIndex2char(c->getIndex()) + "' on " +
                   Utility::toComputerMove(cell, cell).substr(0, 2) + ", a point its kind cannot reach";
    }
    // With red to move, black has just moved and cannot have left its king attacked.
    if (rule.isCheckMate(1)) return "black is in check";
    return {};
}

} // namespace puzzles
