// The localised-strings reader (LocalizedStrings::loadText, the format of res/Localized_*
// and res/FEN): any text loads, and every key it keeps is found again.
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LocalizedStrings::reset();
    LocalizedStrings::loadText(fuzz::text(data, size));
    for (const auto& [key, value] : LocalizedStrings::table())
        fuzz::require(LocalizedStrings::get(key) == value);
    LocalizedStrings::reset();
    return 0;
}
