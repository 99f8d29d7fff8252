#pragma once
// The picture files a screen shows: the textures of the visible sprites (plain and scale-9)
// under a node, hidden subtrees and the effects' armatures (whose atlases load with their
// animations) skipped, told by the file of the game's pictures ("res/...png") each was read
// from; textures drawn in code come from no file and are left out. For a test that every
// picture shown at once is in the loading screen's list.
#include "Classes/Engine/GUI/GUILoading.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Core/Director.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Node.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Scene/TextureCache.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace testsupport {

// Every picture file of the game ("res/...png") by its texture, loaded into the cache.
inline std::map<const platform::Texture*, std::string> pictureFiles() {
    std::map<const platform::Texture*, std::string> files;
    const std::filesystem::path base =
        std::filesystem::path(platform::FileUtils::instance().resourceRoot()) / "Quorlin";
    auto& cache = platform::Director::instance().getTextureCache();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base / "res", error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        const std::string name = entry.path().lexically_relative(base).generic_string();
        if (auto texture = cache.addImage(name)) files.emplace(texture.get(), name);
    }
    return files;
}

// The picture files shown under `root`.
inline std::set<std::string> shownPictures(const platform::Node& root) {
    const auto files = pictureFiles();
    std::set<std::string> shown;
    auto walk = [&](auto&& self, const platform::Node& node) -> void {
        if (!node.isVisible() || dynamic_cast<const platform::ArmatureDisplay*>(&node)) return;
        const platform::Texture* texture = nullptr;
        if (auto* sprite = dynamic_cast<const platform::Sprite*>(&node)) texture = sprite->getTexture().get();
        if (auto* sprite = dynamic_cast<const platform::Scale9Sprite*>(&node))
            texture = sprite->getTexture().get();
        if (auto file = files.find(texture); texture && file != files.end()) shown.insert(file->second);
        for (const auto& child : node.getChildren())
            self(self, *child);
    };
    walk(walk, root);
    return shown;
}

// The picture files shown under `root` that the list leaves out, one a line; empty when
// there are none.
inline std::string notPreloaded(const platform::Node& root) {
    const std::set<std::string> listed(res.begin(), res.end());
    std::string missing;
    for (const std::string& picture : shownPictures(root))
        if (!listed.count(picture)) missing += picture + "\n";
    return missing;
}

} // namespace testsupport
