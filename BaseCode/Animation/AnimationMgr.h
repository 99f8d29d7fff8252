#pragma once
// The registry of the bone-animation effects: each effect key ("efxCheck") names the
// first armature of its skeleton file. Effects are loaded once, at start-up, and a
// playable node is built for a key on demand. Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BaseAnimation;

class AnimationMgr {
public:
    struct Resource {
        std::string key;
        std::string skeletonFile;
        std::string textureFile;
    };
    // The nine effects of the game, under "Quorlin/armature/".
    static const std::vector<Resource> resource;

    static std::unique_ptr<AnimationMgr> create();

    // addAnimation for every entry, in list order.
    void preLoadAnimations(const std::vector<Resource>& list);
    // Loads the skeleton and the atlas and registers the key with the skeleton's first
    // armature. A key already registered is left alone (nothing is loaded again); an
    // effect whose skeleton does not load is not registered.
    void addAnimation(const std::string& key, const std::string& skeletonFile,
                      const std::string& textureFile);
    // The armature name of a registered key, "" otherwise.
    std::string getArmatureName(const std::string& key) const;
    // A new effect node for the key; an unregistered key gives a node without display.
    std::shared_ptr<BaseAnimation> buildArmatureNode(const std::string& key) const;

private:
    std::vector<std::pair<std::string, std::string>> effects_; // {key, armature name}
};
