// The armature readers (skeleton and texture-atlas files): the input is read as both; a
// file is either taken whole or refused with a reason.
#include "Platform/Armature/ArmatureParser.h"
#include "Platform/Core/LogOutput.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::LogOutput::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json = fuzz::text(data, size);
    std::string error;
    const auto skeleton = platform::ArmatureParser::parseSkeleton(json, error);
    fuzz::require(skeleton.has_value() || !error.empty());
    error.clear();
    const auto atlas = platform::ArmatureParser::parseAtlas(json, "armature/", error);
    fuzz::require(atlas.has_value() || !error.empty());
    return 0;
}
