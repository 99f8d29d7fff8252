#pragma once
// One game of dark chess as the game keeps it: the position both players see, the
// hidden assignment of its face-down pieces, and the moves played, each with what it
// turned over, so that moves can be taken back and the game written down and read again.
// Only position() may be shown to a player or handed to the computer's search.
#include "Classes/Game/Logic/DarkDeal.h"
#include "Classes/Game/Logic/DarkHistory.h"
#include "Classes/Game/Logic/DarkPosition.h"
#include "Classes/Game/Logic/GameResult.h"

#include <cstdint>
#include <string>
#include <vector>

class DarkGame {
public:
    struct Ply {
        DarkPosition::Move move;
        DarkPosition::Outcome outcome;
        DarkPosition::Undo undo;
    };

    // A new game dealt by DarkDeal::shuffle(0).
    DarkGame();
    // A new game: the start position, dealt by DarkDeal::shuffle(seed).
    void start(uint64_t seed);
    // A game from a given position and assignment; false, with the game unchanged, when
    // the assignment does not fit the position.
    bool setUp(const DarkPosition& position, const DarkDeal& deal);

    const DarkPosition& position() const { return position_; }
    // Where the game started and its assignment then: for the saved game only.
    const DarkPosition& startPosition() const { return startPosition_; }
    const DarkDeal& startDeal() const { return startDeal_; }

    // Plays a legal move, turning over what it moves or takes from the assignment; false
    // for a move that is not legal or once the game has a result.
    bool play(int from, int to);
    // Takes the newest move back (its pieces face down again); false when none is left.
    bool undo();
    const std::vector<Ply>& plies() const { return plies_; }
    // The text of a ply with what it turned over (DarkPosition::moveText).
    std::string plyText(size_t index) const;

    // The normal game's rules, in its order: the repetition rule (DarkHistory), the draw
    // rule of the position, and no legal move (the side to move has lost, mated or not).
    GameResult result();

private:
    DarkPosition startPosition_;
    DarkDeal startDeal_;
    DarkPosition position_;
    DarkDeal deal_;
    std::vector<Ply> plies_;
    DarkHistory history_;
};
