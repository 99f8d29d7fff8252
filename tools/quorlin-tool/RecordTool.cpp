/*
 * Writes coordinate moves as WXF text, rewrites a record in another move form, and finds the FEN
 * at a chosen ply. The three functions share no state and report failure by returning false. The
 * first steps a board through the moves itself, while the other two parse the whole record before
 * they produce output.
 */
#include "tools/quorlin-tool/RecordTool.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/PgnReader.h"
#include "tools/quorlin-tool/FenInput.h"

namespace tool {

bool wxfOfMoves(const std::string& fen, const std::vector<std::string>& moves, std::string& out,
                std::string& error) {
    FastBoard board;
    if (fen.empty()) {
        board.load(Notation::kStartFEN);
    } else {
        GameRule rule;
        const int side = readTypedFen(fen, rule, error);
        // The board loads the FEN as GameRule writes it, not as it was typed, with the side put
        // back as a letter.
        if (side < 0 || !board.load(rule.writeFEN() + (side == 1 ? " b" : " r"))) {
            error = "bad FEN '" + fen + "': " + error;
            return false;
        }
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        FastBoard::Move m;
        std::string reason;
        if (!MoveNotation::readCoordinates(board, moves[i], m, reason)) {
            error = "move " + std::to_string(i + 1) + ": " + reason;
            return false;
        }
        // The text must be made before the move is played, since it describes the move from the
        // position it starts in.
        out += MoveNotation::write(board, m, MoveNotation::Style::Wxf) + "\n";
        board.make(m);
    }
    return true;
}

bool convertRecord(std::string_view text, PgnWriter::MoveForm form, std::string& out, std::string& error) {
    GameRecord record;
    if (!PgnReader::read(text, record, error)) return false;
    out = PgnWriter::write(record, form);
    return true;
}

bool fenOfRecord(std::string_view text, long plies, std::string& out, std::string& error) {
    GameRecord record;
    if (!PgnReader::read(text, record, error)) return false;
    // The cast keeps the comparison signed: with 40 moves, 41 is refused, but -1 passes and means
    // all 40.
    if (plies > static_cast<long>(record.moves.size())) {
        error =
            "the record has " + std::to_string(record.moves.size()) + " moves, not " + std::to_string(plies);
        return false;
    }
    FastBoard board;
    if (!record.positionAfter(plies < 0 ? record.moves.size() : static_cast<size_t>(plies), board, error))
        return false;
    out = board.fen() + "\n";
    return true;
}

} // namespace tool
