#pragma once
// The payload of screen action 1013: the two moves taken back (newest first) and the
// newest moves still in the history afterwards (newest first, none to two).
#include "Classes/Game/Logic/GameMove.h"

#include <memory>
#include <vector>

class UndoPayload {
public:
    std::vector<std::shared_ptr<GameMove>> undoneMoves;
    std::vector<std::shared_ptr<GameMove>> lastMoves;
};
