// Crane's opening book ("res/BOOK.DAT", 8-byte records): any file loads (or is refused
// as unsorted), and looking up the start position and a few replies stays inside it.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"
#include "Classes/Game/Logic/AI/AI_Crane/ZobristStruct.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    srand48(1);
    Crane::InitZobrist();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Crane::SetBookPath(fuzz::writeScratch("BOOK.DAT", data, size));
    Crane::LoadBook();
    fuzz::require(Crane::BookSize() >= 0);
    static Crane::PositionStruct position;
    position.Startup(nullptr);
    for (int ply = 0; ply < 4; ++ply) {
        const int move = Crane::SearchBook(position);
        if (move == 0 || !position.LegalMove(move) || !position.MakeMove(move)) break;
    }
    return 0;
}
