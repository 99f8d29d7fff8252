/*
 * Finds the START plate in the room's layout, adds its looping effect as a child and keeps the
 * plate's first position as home_. attach() must run before the others: without a plate, show()
 * and place() do nothing and shown() is false.
 */
#include "Classes/Game/GUI/RoomStartControl.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Game/GUI/StartPlacement.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/UI/Widget.h"

void RoomStartControl::attach(BaseLayer& room, int tag) {
    plate_ = dynamic_cast<platform::Widget*>(room.getControl("imgStart"));
    if (!plate_) return;
    // Taken before place() can move the plate, so an ordinary game always brings it back here.
    home_ = plate_->getPosition();
    room.enableTouchControl(plate_);
    plate_->setTag(tag);
    plate_->setLocalZOrder(100);
    // Without the animation manager the plate still works, only with no effect on it.
    if (!g_animationMgr) return;
    auto efx = g_animationMgr->buildArmatureNode("efxBtnLobby");
    const auto& size = plate_->getContentSize();
    efx->setPosition(size.width * 0.5f, size.height * 0.5f);
    plate_->addChild(efx);
    efx->play("batdau", 0);
    effect_ = efx;
}

void RoomStartControl::localization(bool english) {
    // The effect is held weakly, as the plate owns it; once it is gone, a language change does
    // nothing.
    if (auto efx = std::dynamic_pointer_cast<BaseAnimation>(effect_.lock()))
        efx->play(english ? "batdau_e" : "batdau", 0);
}

void RoomStartControl::show(bool shown) {
    if (plate_) plate_->setVisible(shown);
}

bool RoomStartControl::shown() const {
    return plate_ && plate_->isVisible();
}

void RoomStartControl::place(const BoardView& board, const GameRule& rule, bool setPosition) {
    if (!plate_) return;
    // A set position is seen before it is started: the plate covers none of its pieces.
    plate_->setPosition(setPosition ? StartPlacement::clearOf(board, rule, *plate_, home_) : home_);
}

void RoomStartControl::press(platform::Widget* sender, std::weak_ptr<platform::Node> room,
                             std::function<void()> done) {
    // `done` comes after the whole press, 0.1 + 0.05 = 0.15 seconds, and the room is checked then
    // because it may have closed in between.
    sender->runAction(platform::Sequence::create(platform::ScaleTo::create(0.1f, 1.2f),
                                                 platform::ScaleTo::create(0.05f, 1.0f),
                                                 platform::CallFunc::create([room, done = std::move(done)] {
                                                     if (room.lock()) done();
                                                 })));
}
