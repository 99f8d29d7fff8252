// The opening repertoire (tool::parseRepertoire, tools/book/repertoire.txt): any text is
// read or refused with a reason naming a line; what is read has at least one line, each
// with moves and a weight from 1 to 65535.
#include "BaseCode/Utils/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/quorlin-tool/Repertoire.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<tool::RepertoireLine> lines;
    std::string error;
    if (!tool::parseRepertoire(fuzz::text(data, size), "repertoire", lines, error)) {
        fuzz::require(!error.empty());
        return 0;
    }
    fuzz::require(!lines.empty());
    for (const auto& line : lines) {
        fuzz::require(!line.moves.empty());
        fuzz::require(line.weight >= 1 && line.weight <= 65535);
    }
    return 0;
}
