// The game-record reader (PgnReader::read) and the move notations behind it: a record it
// takes plays through, its tags alone read too, and written again in either move form it
// reads back to the same start, moves and result. Pasted text (PastedGame::read) is read
// the same way.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/PastedGame.h"
#include "Classes/Game/Logic/PgnReader.h"
#include "Classes/Game/Logic/PgnWriter.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    GameRecord pasted;
    std::string error;
    if (!PastedGame::read(text, pasted, error)) fuzz::require(!error.empty());
    GameRecord record;
    if (!PgnReader::read(text, record, error)) {
        fuzz::require(!error.empty());
        return 0;
    }
    GameRecord tags;
    fuzz::require(PgnReader::readTags(text, tags, error));
    fuzz::require(tags.tags.size() == record.tags.size());
    for (size_t i = 0; i < tags.tags.size(); ++i)
        fuzz::require(tags.tags[i].name == record.tags[i].name && tags.tags[i].value == record.tags[i].value);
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
