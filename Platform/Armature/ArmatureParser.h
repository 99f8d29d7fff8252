#pragma once
// Reads skeleton and texture-atlas files (JSON, see docs/armature-format.md). Every
// value is checked: a file that breaks the format gives nothing and a message saying
// where, never a half-built skeleton.
#include "Platform/Armature/ArmatureData.h"

#include <optional>
#include <string>

namespace platform {

class ArmatureParser {
public:
    static std::optional<SkeletonData> parseSkeleton(const std::string& json, std::string& error);
    // `folder` is prefixed to the atlas's image name (the atlas file's own folder, with
    // a trailing '/', or "").
    static std::optional<TextureAtlasData> parseAtlas(const std::string& json, const std::string& folder,
                                                      std::string& error);
};

} // namespace platform
