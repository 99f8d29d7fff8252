#pragma once
#include "Classes/Game/Logic/AI/AI_Tern/Move.h"

namespace tern {

// One step of a principal variation and how the search ended there.
struct PVEntry {
    enum Tag { Ordinary = 0, FromTable = 1, NullMoveCut = 2, NoMove = 3, KingCapture = 4 };
    Move move;
    int tag = Ordinary;
};

} // namespace tern
