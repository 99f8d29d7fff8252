// The set-position list (puzzles::PuzzleList::read, the format of res/FEN with its
// "// FEN<k>: mate in <n>" lines): any file is read or refused with a reason; what is
// read is numbered 1, 2, ...
#include "BaseCode/Utils/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/quorlin-tool/PuzzleList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<puzzles::PuzzleEntry> entries;
    std::string error;
    if (!puzzles::PuzzleList::read(fuzz::writeScratch("FEN", data, size), entries, error)) {
        fuzz::require(!error.empty());
        return 0;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        fuzz::require(entries[i].number == int(i) + 1);
    return 0;
}
