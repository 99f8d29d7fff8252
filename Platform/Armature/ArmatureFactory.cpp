/*
 * Keeps the loaded skeletons and atlases and answers lookups by armature or region name. Each file
 * is held twice: in a map by full path, which makes repeated loads cheap, and in a vector, which
 * fixes the search order. Building a display finds the first skeleton with the wanted armature,
 * and the display then asks back for the picture of each bone image. Atlases should therefore be
 * loaded before a display is built, because its pictures are looked up at construction.
 */
#include "Platform/Armature/ArmatureFactory.h"

#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureParser.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Texture.h"

namespace platform {

ArmatureFactory& ArmatureFactory::instance() {
    static ArmatureFactory factory;
    return factory;
}

std::shared_ptr<const SkeletonData> ArmatureFactory::loadSkeletonData(const std::string& path) {
    const std::string key = FileUtils::instance().fullPath(path);
    if (key.empty()) {
        PLOG("skeleton file not found: %s", path.c_str());
        return nullptr;
    }
    // The key is the resolved path, so different spellings that resolve to the same file share one
    // entry.
    if (auto it = skeletonsByPath_.find(key); it != skeletonsByPath_.end()) return it->second;
    const std::optional<std::string> text = FileUtils::instance().readText(key);
    if (!text) {
        PLOG("cannot read skeleton file: %s", path.c_str());
        return nullptr;
    }
    std::string error;
    std::optional<SkeletonData> data = ArmatureParser::parseSkeleton(*text, error);
    if (!data) {
        PLOG("skeleton file %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    auto shared = std::make_shared<const SkeletonData>(std::move(*data));
    // Reached on success alone: a file that failed leaves no entry and is read again on the next
    // call.
    skeletonsByPath_.emplace(key, shared);
    skeletons_.push_back(shared);
    return shared;
}

std::shared_ptr<const TextureAtlasData> ArmatureFactory::loadTextureAtlas(const std::string& path) {
    const std::string key = FileUtils::instance().fullPath(path);
    if (key.empty()) {
        PLOG("texture atlas file not found: %s", path.c_str());
        return nullptr;
    }
    if (auto it = atlasesByPath_.find(key); it != atlasesByPath_.end()) return it->second.data;
    const std::optional<std::string> text = FileUtils::instance().readText(key);
    if (!text) {
        PLOG("cannot read texture atlas file: %s", path.c_str());
        return nullptr;
    }
    // The picture sits beside the atlas file: same resource folder as the name given.
    const size_t slash = path.find_last_of('/');
    // Keeps the slash, so "ui/hero.json" gives "ui/" and "hero.json" gives "". The parser puts
    // this straight in front of the image name.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string error;
    std::optional<TextureAtlasData> data = ArmatureParser::parseAtlas(*text, folder, error);
    if (!data) {
        PLOG("texture atlas file %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    Atlas atlas;
    atlas.data = std::make_shared<const TextureAtlasData>(std::move(*data));
    atlas.texture = Director::instance().getTextureCache().addImage(atlas.data->imagePath);
    // A missing picture does not fail the load. The atlas is kept without a texture, findRegion
    // passes over it, and later loads of the same path return this entry without trying the
    // picture again until clear is called.
    if (!atlas.texture) PLOG("texture atlas picture not loaded: %s", atlas.data->imagePath.c_str());
    atlasesByPath_.emplace(key, atlas);
    atlases_.push_back(atlas);
    return atlas.data;
}

std::shared_ptr<const SkeletonData> ArmatureFactory::findSkeleton(const std::string& armatureName) const {
    for (const auto& skeleton : skeletons_)
        for (const ArmatureData& a : skeleton->armatures)
            if (a.name == armatureName) return skeleton;
    return nullptr;
}

// When several skeletons hold an armature of this name, the one loaded first wins. The skeleton is
// passed along with the reference into it, so the armature has an owner to keep it alive.
std::shared_ptr<ArmatureDisplay>
ArmatureFactory::buildArmatureDisplay(const std::string& armatureName) const {
    std::shared_ptr<const SkeletonData> skeleton = findSkeleton(armatureName);
    if (!skeleton) {
        PLOG("no loaded armature named \"%s\"", armatureName.c_str());
        return nullptr;
    }
    for (const ArmatureData& a : skeleton->armatures)
        if (a.name == armatureName) return std::make_shared<ArmatureDisplay>(skeleton, a, *this);
    return nullptr;
}

std::optional<ArmatureFactory::RegionPicture> ArmatureFactory::findRegion(const std::string& skeletonName,
                                                                          const std::string& region) const {
    // Gives nothing instead of failing, so the search moves on to the next atlas. The edge test is
    // inclusive: in a picture 128 wide, x 96 with width 32 fits, while x 97 does not.
    auto lookIn = [&](const Atlas& atlas) -> std::optional<RegionPicture> {
        if (!atlas.texture) return std::nullopt;
        const AtlasRegion* r = atlas.data->findRegion(region);
        if (!r) return std::nullopt;
        // A region past the picture's edge (an atlas without a size) is not drawn.
        if (r->x + r->width > atlas.texture->width() || r->y + r->height > atlas.texture->height())
            return std::nullopt;
        return RegionPicture{atlas.texture, *r};
    };
    // An unnamed skeleton skips this pass; otherwise it would prefer atlases that have no name
    // either.
    if (!skeletonName.empty())
        for (const Atlas& atlas : atlases_)
            if (atlas.data->name == skeletonName)
                if (auto found = lookIn(atlas)) return found;
    // Atlases of the skeleton's name are tried again here, which costs a little time but cannot
    // change the result.
    for (const Atlas& atlas : atlases_)
        if (auto found = lookIn(atlas)) return found;
    return std::nullopt;
}

// Data already handed out stays valid for as long as its holders keep their shared pointers; the
// next load of a path reads the file afresh.
void ArmatureFactory::clear() {
    skeletonsByPath_.clear();
    skeletons_.clear();
    atlasesByPath_.clear();
    atlases_.clear();
}

} // namespace platform
