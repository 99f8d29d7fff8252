// The game-record reader (PgnReader::read) and the move notations behind it: a record it
// takes plays through, and written again in either move form it reads back to the same
// start, moves and result.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/PgnReader.h"
#include "Classes/Game/Logic/PgnWriter.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameRecord record;
    std::string error;
    if (!PgnReader::read(fuzz::text(data, size), record, error)) {
        fuzz::require(!error.empty());
        return 0;
    }
    FastBoard board;
    fuzz::require(record.positionAfter(record.moves.size(), board, error));
    for (const auto form : {PgnWriter::MoveForm::Wxf, PgnWriter::MoveForm::Coordinates}) {
        GameRecord again;
        fuzz::require(PgnReader::read(PgnWriter::write(record, form), again, error));
        fuzz::require(again.moves == record.moves);
        fuzz::require(again.fen == record.fen);
        fuzz::require(again.result == record.result);
    }
    return 0;
}
