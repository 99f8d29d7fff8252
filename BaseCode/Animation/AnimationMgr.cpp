/*
 * Maps effect keys to armature names and builds playable nodes from them. The static table
 * supplies the keys and file paths, preLoadAnimations passes each entry to addAnimation, and that
 * stores the key with the armature name in effects_. buildArmatureNode later looks the name up and
 * hands it to BaseAnimation. A key must therefore be loaded before a node is built for it, or the
 * node has no display.
 */
#include "BaseCode/Animation/AnimationMgr.h"

#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Armature/ArmatureFactory.h"

namespace {

AnimationMgr::Resource effect(const char* key, const char* folder, const char* stem) {
    // effect("efxLogo", "Logo", "logo") gives "Quorlin/armature/Logo/logo_ske.json" and
    // "Quorlin/armature/Logo/logo_tex.json"; folder and stem are separate because they often
    // differ.
    const std::string base = std::string("Quorlin/armature/") + folder + "/" + stem;
    return {key, base + "_ske.json", base + "_tex.json"};
}

} // namespace

const std::vector<AnimationMgr::Resource> AnimationMgr::resource = {
    effect("efxLogoStudio", "LogoStudio", "Logo33"),
    effect("efxLogo", "Logo", "logo"),
    effect("efxBtnLobby", "lobbyBtn", "BT_Cotuong"),
    effect("efxStart", "Batdau", "Batdau"),
    effect("efxCheck", "Chieutuong", "Chieutuong1"),
    effect("efxTurn", "ChuyenTurn", "chuyen_turn"),
    effect("efxDraw", "Hoa", "Hoa"),
    effect("efxWin", "Thang", "Thang"),
    effect("efxLose", "Thua", "Lose"),
};

std::unique_ptr<AnimationMgr> AnimationMgr::create() {
    return std::make_unique<AnimationMgr>();
}

void AnimationMgr::preLoadAnimations(const std::vector<Resource>& list) {
    for (const Resource& r : list)
        addAnimation(r.key, r.skeletonFile, r.textureFile);
}

void AnimationMgr::addAnimation(const std::string& key, const std::string& skeletonFile,
                                const std::string& textureFile) {
    // An empty name stands for "not registered", so a repeated key stops here before either file
    // is read.
    if (!getArmatureName(key).empty()) return;
    QLOG("_key %s - %s - %s", key.c_str(), skeletonFile.c_str(), textureFile.c_str());
    auto& factory = platform::ArmatureFactory::instance();
    const auto skeleton = factory.loadSkeletonData(skeletonFile);
    factory.loadTextureAtlas(textureFile);
    // A skeleton that did not load has no armature to name; the factory logged why.
    if (!skeleton || skeleton->armatures.empty()) return;
    effects_.emplace_back(key, skeleton->armatures.front().name);
}

std::string AnimationMgr::getArmatureName(const std::string& key) const {
    for (const auto& [k, armature] : effects_)
        if (k == key) return armature;
    return "";
}

std::shared_ptr<BaseAnimation> AnimationMgr::buildArmatureNode(const std::string& key) const {
    // An unknown key passes "" on, which create turns into a bare node, so callers get a node to
    // work with either way.
    return BaseAnimation::create(getArmatureName(key));
}
