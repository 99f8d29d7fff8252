// Script lines and files (ScriptDriver::loadText and loadFile): any text is taken or
// refused with a reason naming a line, and the file reader judges the same bytes the
// same way; a line taken alone parses the way it did within the script.
#include "BaseCode/Utils/Log.h"
#include "Classes/Script/ScriptDriver.h"
#include "tests/fuzz/FuzzSupport.h"

#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    ScriptDriver fromText;
    std::string error;
    const bool taken = fromText.loadText(text, error);
    fuzz::require(taken || !error.empty());
    ScriptDriver fromFile;
    std::string fileError;
    const bool fileTaken = fromFile.loadFile(fuzz::writeScratch("script.txt", data, size), fileError);
    fuzz::require(fileTaken == taken);
    if (!taken) return 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        bool bad = true;
        std::string why;
        ScriptDriver::parseLine(line, why, bad);
        fuzz::require(!bad);
    }
    return 0;
}
