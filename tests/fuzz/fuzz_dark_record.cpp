// The saved dark-chess game (DarkRecord::read): a text it takes must write back as the
// same text, and taking every move back must reach the start it names.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/DarkRecord.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DarkGame game;
    std::string error;
    if (!DarkRecord::read(fuzz::text(data, size), game, error)) return 0;
    const std::string saved = DarkRecord::write(game);
    DarkGame again;
    fuzz::require(DarkRecord::read(saved, again, error) && DarkRecord::write(again) == saved);
    game.result();
    while (game.undo()) {
    }
    fuzz::require(game.position().writeFEN() == game.startPosition().writeFEN());
    return 0;
}
