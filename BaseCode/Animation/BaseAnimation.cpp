/*
 * Wraps an armature display in a node that forwards playback calls to it and ends itself when the
 * animation completes. create attaches the display and subscribes to its events; the Complete
 * event reaches onComplete, which runs the stored end callback and then removes the node. The
 * playback methods test display_ first, because a node may have been built without one.
 */
#include "BaseCode/Animation/BaseAnimation.h"

#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/RemoveSelf.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Core/Director.h"

std::shared_ptr<BaseAnimation> BaseAnimation::create(const std::string& armatureName) {
    auto node = std::make_shared<BaseAnimation>();
    node->setAnchorPoint({0.5f, 0.5f});
    // Both early returns leave display_ null, the state the playback methods check for.
    if (armatureName.empty()) return node;
    auto display = platform::ArmatureFactory::instance().buildArmatureDisplay(armatureName);
    if (!display) return node;
    // A plain pointer is enough: the child list entry made on the next line keeps the display
    // alive as long as it stays attached.
    node->display_ = display.get();
    node->addChild(display, 0, kDisplayTag);
    // The listener holds the node weakly. A strong reference would close a ring, from node to
    // display child to listener and back to the node, and none of them would be freed.
    std::weak_ptr<platform::Node> self = node->weakRef();
    display->addEventListener(platform::ArmatureEventType::FrameEvent, [](const platform::ArmatureEvent& e) {
        QLOG("BASE ANIMATION FRAME EVENT %s %s", e.animation.c_str(), e.name.c_str());
    });
    display->addEventListener(platform::ArmatureEventType::Complete, [self](const platform::ArmatureEvent&) {
        if (auto owner = self.lock()) static_cast<BaseAnimation&>(*owner).onComplete();
    });
    return node;
}

void BaseAnimation::onComplete() {
    QLOG("BASE ANIMATION EVENT COMPLETE");
    // Weak again, since the action is run by this very node and must not keep its owner alive.
    std::weak_ptr<platform::Node> self = weakRef();
    auto callEnd = platform::CallFunc::create([self] {
        auto owner = self.lock();
        if (!owner) return;
        // A copy: the callback may replace itself or remove this node.
        const std::function<void()> onEnd = static_cast<BaseAnimation&>(*owner).onEnd_;
        if (onEnd) onEnd();
    });
    // The order matters: the callback runs while the node is still attached, and the removal
    // follows. Starting another animation from the callback does not take RemoveSelf out of the
    // sequence.
    runAction(platform::Sequence::create(callEnd, platform::RemoveSelf::create(true)));
}

void BaseAnimation::play(const std::string& animation, int playCount) {
    if (display_) display_->getAnimation().play(animation, playCount);
}

void BaseAnimation::gotoAndPlayByTime(const std::string& animation, float seconds, int playCount) {
    if (display_) display_->getAnimation().gotoAndPlayByTime(animation, seconds, playCount);
}

void BaseAnimation::gotoAndPlayByFrame(const std::string& animation, int frame, int playCount) {
    if (display_) display_->getAnimation().gotoAndPlayByFrame(animation, frame, playCount);
}

void BaseAnimation::gotoAndPlayByProgress(const std::string& animation, float progress, int playCount) {
    if (display_) display_->getAnimation().gotoAndPlayByProgress(animation, progress, playCount);
}

void BaseAnimation::stop(const std::string& animation) {
    // Unlike the play calls, this asks for the name first, so stopping an animation the effect
    // lacks never reaches the player.
    if (display_ && display_->getAnimation().hasAnimation(animation))
        display_->getAnimation().stop(animation);
}

void BaseAnimation::gotoAndStopByTime(const std::string& animation, float seconds) {
    if (display_) display_->getAnimation().gotoAndStopByTime(animation, seconds);
}

void BaseAnimation::gotoAndStopByFrame(const std::string& animation, int frame) {
    if (display_) display_->getAnimation().gotoAndStopByFrame(animation, frame);
}

void BaseAnimation::gotoAndStopByProgress(const std::string& animation, float progress) {
    if (display_) display_->getAnimation().gotoAndStopByProgress(animation, progress);
}

bool BaseAnimation::isPlaying() const {
    return display_ && display_->getAnimation().isPlaying();
}

bool BaseAnimation::isComplete() const {
    return display_ && display_->getAnimation().isComplete();
}

void BaseAnimation::setCallBack(std::function<void()> onEnd) {
    onEnd_ = std::move(onEnd);
}

void BaseAnimation::showFog() {
    const platform::Size win = platform::Director::instance().getWinSize();
    auto fog = ModalLayer::create(static_cast<float>(kFogOpacity));
    if (!fog) return;
    fog->setCascadeOpacityEnabled(true);
    // The offset puts the fog's origin half a window left of and below this node. In a 720 x 1280
    // window it is (-360, -640), so an effect standing at the centre (360, 640) has its fog start
    // at (0, 0).
    fog->setPosition(-win.width * 0.5f, -win.height * 0.5f);
    // The display sits at z-order 0, so -1 draws the fog behind it.
    addChild(fog, -1);
}
