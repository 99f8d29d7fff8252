/*
 * Replays the record on a board of its own, writing each move before it is made, because the
 * notation depends on the position the move starts from.
 */
#include "Classes/Game/Logic/MoveListText.h"

namespace MoveListText {

std::vector<Row> rows(const GameRecord& record, MoveNotation::Style style) {
    std::vector<Row> out;
    FastBoard board;
    if (!board.load(record.startFen())) return out;
    for (const auto& text : record.moves) {
        FastBoard::Move m;
        std::string error;
        if (!MoveNotation::readCoordinates(board, text, m, error)) break;
        const std::string written = MoveNotation::write(board, m, style);
        if (board.sideToMove() == 0) {
            out.push_back({static_cast<int>(out.size()) + 1, written, ""});
        } else {
            // A game that black begins gets its first row here: 1, "...", then black's move.
            if (out.empty()) out.push_back({1, "...", ""});
            out.back().black = written;
        }
        board.make(m);
    }
    return out;
}

} // namespace MoveListText
