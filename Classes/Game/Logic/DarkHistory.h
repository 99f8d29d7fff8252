#pragma once
// The positions a dark-chess game has passed through, as both players see them, for the
// normal game's repetition rule: a third occurrence of a position (the same points, the
// same side to move) since the last capture or turn-over ends the game; when one side
// gave check with every one of its moves in the cycle and the other did not, the
// checking side loses, otherwise it is a draw. The game and the computer's adapter keep
// one each.
#include "Classes/Game/Logic/DarkPosition.h"
#include "Classes/Game/Logic/GameResult.h"

#include <string>
#include <vector>

class DarkHistory {
public:
    // The position play starts from.
    void reset(const DarkPosition& start);
    // The position after a ply; `irreversible` when the ply took or turned a piece.
    void add(const DarkPosition& after, bool irreversible);
    void removeLast();
    size_t plies() const { return entries_.empty() ? 0 : entries_.size() - 1; }
    // The rule's verdict after the last ply: ongoing unless its position came back a
    // third time.
    GameResult judge() const;

private:
    struct Entry {
        std::string key;
        bool check = false;
        bool irreversible = false;
        int mover = -1; // the side that made the ply leading here
    };
    std::vector<Entry> entries_;
};
