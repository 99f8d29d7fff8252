/*
 * Turns an armature's bone list into a tree of scene nodes and copies the animation state's poses
 * onto it. Bone data, nodes and poses share one index, so entry i of each belongs to the same
 * bone. A step first advances the animation state and then writes the resulting poses to the
 * nodes. Events the animation reports come back through a callback set at construction and are
 * handed to the listeners by type. Entering the scene hooks the step to the scheduler, and leaving
 * it unhooks it.
 */
#include "Platform/Armature/ArmatureDisplay.h"

#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform {

ArmatureDisplay::ArmatureDisplay(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& armature,
                                 const ArmatureFactory& factory)
    : animation_(skeleton, armature) {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    bones_.reserve(armature.bones.size());
    for (size_t i = 0; i < armature.bones.size(); ++i) {
        const BoneData& bone = armature.bones[i];
        auto node = Node::create();
        node->setName(bone.name);
        node->setCascadeOpacityEnabled(true);
        node->setCascadeColorEnabled(true);
        if (!bone.image.empty()) {
            if (auto picture = factory.findRegion(skeleton->name, bone.image)) {
                const AtlasRegion& r = picture->region;
                // The float rectangle picks this region's pixels out of the shared atlas texture.
                auto sprite = Sprite::createWithTexture(
                    picture->texture, Rect(static_cast<float>(r.x), static_cast<float>(r.y),
                                           static_cast<float>(r.width), static_cast<float>(r.height)));
                if (sprite) {
                    sprite->setAnchorPoint({r.pivotX, r.pivotY});
                    // Bone nodes are added with z orders from 0 up, so -1 puts a bone's own
                    // picture behind its child bones.
                    node->addChild(sprite, -1);
                }
            } else {
                PLOG("armature %s: no picture \"%s\" in the loaded atlases", armature.name.c_str(),
                     bone.image.c_str());
            }
        }
        // Parents come first in the bone list, so the parent's node exists already.
        Node* parent = bone.parent >= 0 ? bones_[static_cast<size_t>(bone.parent)] : this;
        // A plain pointer is enough, as the parent keeps the node alive once it is added below.
        // The index as z order makes later bones of the same parent draw over earlier ones.
        bones_.push_back(node.get());
        parent->addChild(node, static_cast<int>(i));
    }
    animation_.setListener([this](const ArmatureEvent& e) { dispatch(e); });
    // Sets the starting pose now, so the display is posed before its first step.
    applyPoses();
}

void ArmatureDisplay::addEventListener(ArmatureEventType type, Listener listener) {
    listeners_.emplace_back(type, std::move(listener));
}

void ArmatureDisplay::removeEventListeners(ArmatureEventType type) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [type](const auto& l) { return l.first == type; }),
                     listeners_.end());
}

// Iterates over a copy, so a listener removed during the event is still called for it, and one
// added has to wait for the next.
void ArmatureDisplay::dispatch(const ArmatureEvent& event) {
    // Listeners may add or remove listeners, or end this display's life in the scene.
    const auto listeners = listeners_;
    for (const auto& [type, listener] : listeners)
        if (type == event.type && listener) listener(event);
}

void ArmatureDisplay::advanceTime(float seconds) {
    std::shared_ptr<Node> keep = weakRef().lock(); // a listener may drop the last owner
    animation_.advanceTime(seconds);
    applyPoses();
}

Node* ArmatureDisplay::getBone(const std::string& name) const {
    for (Node* bone : bones_)
        if (bone->getName() == name) return bone;
    return nullptr;
}

void ArmatureDisplay::applyPoses() {
    const std::vector<BonePose>& poses = animation_.poses();
    for (size_t i = 0; i < bones_.size() && i < poses.size(); ++i) {
        const BonePose& p = poses[i];
        Node* bone = bones_[i];
        bone->setPosition(p.x, p.y);
        bone->setScale(p.scaleX, p.scaleY);
        bone->setRotation(p.rotation);
        // Clamping comes before the narrowing, since a value outside 0-255 does not fit a byte;
        // 127.6 becomes 128 and 260 becomes 255.
        bone->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(p.opacity, 0.0f, 255.0f))));
    }
}

void ArmatureDisplay::onEnter() {
    Node::onEnter();
    Scheduler::instance().schedule(this, "armature", [this](float dt) { advanceTime(dt); });
}

void ArmatureDisplay::onExit() {
    // The scheduled callback holds a plain `this`, so it is withdrawn under the same key that
    // onEnter used.
    Scheduler::instance().unschedule(this, "armature");
    Node::onExit();
}

} // namespace platform
