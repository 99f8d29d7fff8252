// Tern's opening book ("res/book_tern.dat", "<position>: <move> ..." lines): any file
// loads, and a move it gives for the start position is a move of the board.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/OpeningBook.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tern::OpeningBook book(fuzz::writeScratch("book_tern.dat", data, size));
    static const tern::Board start;
    const uint16_t move = book.getMove(start);
    fuzz::require(move == 0 || ((move >> 8) < tern::SQUARES && (move & 0xFF) < tern::SQUARES));
    return 0;
}
