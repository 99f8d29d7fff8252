/*
 * Looks tags up by exact name and replays the recorded moves on a FastBoard, reading each move
 * against the position the earlier ones produced.
 */
#include "Classes/Game/Logic/GameRecord.h"

#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"

std::string GameRecord::tag(std::string_view name) const {
    for (const auto& t : tags)
        if (t.name == name) return t.value;
    return {};
}

void GameRecord::setTag(const std::string& name, const std::string& value) {
    for (auto& t : tags)
        if (t.name == name) {
            // Replacing in place keeps the tag's position in the written order.
            t.value = value;
            return;
        }
    tags.push_back({name, value});
}

std::string GameRecord::startFen() const {
    return fen.empty() ? Notation::kStartFEN : fen;
}

bool GameRecord::positionAfter(size_t plies, FastBoard& board, std::string& error) const {
    if (!board.load(startFen())) {
        error = "the start position '" + startFen() + "' cannot be set up";
        return false;
    }
    // Both bounds are needed: a count beyond the record stops at its last move.
    for (size_t i = 0; i < plies && i < moves.size(); ++i) {
        FastBoard::Move m;
        std::string reason;
        if (!MoveNotation::readCoordinates(board, moves[i], m, reason)) {
            // Moves are counted from 1 in the message: a failure at i = 2 reads "move 3".
            error = "move " + std::to_string(i + 1) + ": " + reason;
            return false;
        }
        board.make(m);
    }
    return true;
}
