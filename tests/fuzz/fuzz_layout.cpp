// The layout reader (LayoutLoader::loadFromString, the ".csb" files of the screens):
// a file either builds a widget tree or is refused with a reason.
#include "Platform/Core/LogOutput.h"
#include "Platform/UI/LayoutLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::LogOutput::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto root = platform::LayoutLoader::loadFromString(fuzz::text(data, size), error);
    fuzz::require(root != nullptr || !error.empty());
    return 0;
}
