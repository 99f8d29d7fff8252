// The dark-chess position's text reader (DarkPosition::readFEN): a text it takes must
// give a position whose moves, with every outcome chance allows, can be made and taken
// back, and which it writes back so that reading that again gives the same position.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/DarkPosition.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DarkPosition position;
    std::string error;
    if (!position.readFEN(fuzz::text(data, size), error)) return 0;
    const std::string text = position.writeFEN();
    DarkPosition again;
    fuzz::require(again.readFEN(text, error) && again.writeFEN() == text);
    DarkPosition::MoveList list;
    position.legalMoves(list);
    for (int i = 0; i < list.size; ++i) {
        const DarkPosition::Move& m = list.moves[i];
        for (int8_t turned = -1; turned < DarkPosition::kKinds; ++turned)
            for (int8_t uncovered = -1; uncovered < DarkPosition::kKinds; ++uncovered) {
                const DarkPosition::Outcome outcome{turned, uncovered};
                if (!position.outcomeFits(m, outcome)) continue;
                if ((turned >= 0) != position.turns(m) || (uncovered >= 0) != position.uncovers(m)) continue;
                DarkPosition::Undo undo;
                position.make(m, outcome, undo);
                fuzz::require(!position.inCheck(1 - position.sideToMove()));
                position.canDraw();
                position.unmake(undo);
                fuzz::require(position.writeFEN() == text);
            }
    }
    return 0;
}
