#pragma once
// Plays move texts ("h2e2") on a board of the rules the way the game does: each one
// found among the legal moves of the side to move, then made with GameRule::move.
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <string>
#include <vector>

// Plays the moves in order, `side` being to move and flipped after each. Stops at the
// first text that is not a legal move and returns it; empty when all were played.
inline std::string playMoves(GameRule& board, int& side, const std::vector<std::string>& moves) {
    for (const std::string& text : moves) {
        int from = -1;
        int to = -1;
        if (!Notation::parseMoveText(text, from, to)) return text;
        std::shared_ptr<GameMove> found;
        for (const auto& m : board.GenMove(side))
            if (m->from()->getCellId() == from && m->to()->getCellId() == to) found = m;
        if (!found) return text;
        board.move(found);
        side = 1 - side;
    }
    return {};
}
