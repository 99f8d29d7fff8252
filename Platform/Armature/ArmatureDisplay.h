#pragma once
// A node that shows one armature: a node per bone (children follow their parent bone),
// a sprite per bone image, posed every frame by the armature's animation state. While
// the display is in the running scene it advances once a frame; `advanceTime` steps it
// directly (tests use a fixed dt). Events go to the listeners registered for their type.
#include "Platform/Armature/ArmatureAnimation.h"
#include "Platform/Scene/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ArmatureFactory;

class ArmatureDisplay : public Node {
public:
    using Listener = std::function<void(const ArmatureEvent&)>;

    // The bones' pictures are looked up in `factory`'s atlases.
    ArmatureDisplay(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& armature,
                    const ArmatureFactory& factory);

    ArmatureAnimation& getAnimation() { return animation_; }
    const ArmatureAnimation& getAnimation() const { return animation_; }
    const std::string& getArmatureName() const { return animation_.armature().name; }

    void addEventListener(ArmatureEventType type, Listener listener);
    void removeEventListeners(ArmatureEventType type);

    void advanceTime(float seconds);
    // The node of a bone, or null.
    Node* getBone(const std::string& name) const;

    void onEnter() override;
    void onExit() override;

private:
    void applyPoses();
    void dispatch(const ArmatureEvent& event);

    ArmatureAnimation animation_;
    std::vector<Node*> bones_; // owned by the scene graph, one per bone, in bone order
    std::vector<std::pair<ArmatureEventType, Listener>> listeners_;
};

} // namespace platform
