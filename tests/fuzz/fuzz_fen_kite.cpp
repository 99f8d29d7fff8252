// Kite's position reader (kite::SetupPosition, given the pieces of any board the rules
// can hold, with no further check) and a shallow search of what it takes.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/GameRule.h"
#include "tests/fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    srand48(1);
    kite::Randomize = 0;
    kite::Post = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameRule rule;
    const int side = rule.readFEN(fuzz::text(data, size));
    if (side < 0 || !kite::SetupPosition(kite::PiecesOf(rule), side)) return 0;
    kite::MaxDepth = 2;
    kite::TimeLeft = 1 << 30;
    kite::MovesLeft = 1;
    kite::GenerateNextMove();
    return 0;
}
