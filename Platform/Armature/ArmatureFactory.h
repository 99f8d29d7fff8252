#pragma once
// Loads skeleton and texture-atlas files (through the file reader) and builds armature
// displays by armature name. A file is read once: loading it again returns what was
// loaded. Main thread only (atlas pictures go into the texture cache).
#include "Platform/Armature/ArmatureData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ArmatureDisplay;
class Texture;

class ArmatureFactory {
public:
    static ArmatureFactory& instance();

    // The data, or null with a log line when the file is missing or broken.
    std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& path);
    std::shared_ptr<const TextureAtlasData> loadTextureAtlas(const std::string& path);

    // The first loaded skeleton holding an armature of that name, or null.
    std::shared_ptr<const SkeletonData> findSkeleton(const std::string& armatureName) const;
    // A display of the armature, or null (with a log line) when no loaded skeleton has it.
    std::shared_ptr<ArmatureDisplay> buildArmatureDisplay(const std::string& armatureName) const;

    struct RegionPicture {
        std::shared_ptr<Texture> texture;
        AtlasRegion region;
    };
    // A region for a bone image: first in the atlas named like the skeleton, then in any
    // atlas in load order; nothing when none holds it or its picture did not load.
    std::optional<RegionPicture> findRegion(const std::string& skeletonName, const std::string& region) const;

    // Forgets every loaded file.
    void clear();

private:
    struct Atlas {
        std::shared_ptr<const TextureAtlasData> data;
        std::shared_ptr<Texture> texture;
    };
    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletonsByPath_;
    std::vector<std::shared_ptr<const SkeletonData>> skeletons_; // load order
    std::map<std::string, Atlas> atlasesByPath_;
    std::vector<Atlas> atlases_; // load order
};

} // namespace platform
