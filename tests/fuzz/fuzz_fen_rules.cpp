// The rules' FEN reader (GameRule::readFEN): a text it takes must give a board whose
// moves can be generated, made and taken back, and which it writes back so that reading
// that again gives the same board.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameRule rule;
    const int side = rule.readFEN(fuzz::text(data, size));
    if (side < 0) return 0;
    fuzz::require(side == 0 || side == 1);
    const std::string board = rule.writeFEN();
    for (const auto& m : rule.GenMove(side)) {
        rule.move(m);
        rule.isCheckMate(1 - side);
        rule.canDraw();
        rule.undo();
        fuzz::require(rule.writeFEN() == board);
    }
    GameRule again;
    fuzz::require(again.readFEN(board + (side == 0 ? " r" : " b")) == side);
    fuzz::require(again.writeFEN() == board);
    return 0;
}
