// Tern's position reader (Board::setPosition, with no check by the rules first): what it
// takes must keep its keys and piece lists through every generated move and take-back,
// and bear a shallow search.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>
#include <vector>

using namespace tern;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    Options::_defaultOptions.setValue("useOpeningBook", "off");
    Options::_defaultOptions.setValue("searchPly", "2");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Board board;
    static Lawyer lawyer(board);
    static ternEngine engine(board, lawyer);
    if (!board.setPosition(fuzz::text(data, size))) return 0;
    const uint32_t key = board.key(0);
    std::vector<Move> moves;
    lawyer.generateMoves(moves, false);
    for (const Move& m : moves) {
        if (!board.makeMove(m)) continue;
        board.unmakeMove();
        fuzz::require(board.key(0) == key);
    }
    Board fresh(board.getPosition());
    fuzz::require(fresh.key(0) == key && fresh.key(1) == board.key(1));
    engine.think();
    engine.getMove();
    return 0;
}
