/*
 * Builds a piece from three child sprites and animates them between a resting and a lifted pose.
 * Lifting and putting down move the children inside the node, while shaking and sliding act on the
 * node itself, so a slide can run on a lifted piece without disturbing its pose. setChess must run
 * before up or down has anything to animate. The lifted flag changes when an animation starts, not
 * when it ends.
 */
#include "Classes/Game/GUI/Chess.h"

#include "Classes/Game/GUI/ShakeAction.h"
#include "Classes/Game/Logic/Utility.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/EaseBackOut.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Actions/Spawn.h"

namespace {

constexpr const char* kBase = "res/Common/Chess/backside.png";
constexpr const char* kBaseUp = "res/Common/Chess/backside_up.png";
constexpr const char* kShadow = "res/Common/Chess/Bong.png";

// Offsets inside the piece node. Lifting raises the face from 2 to 28 and the disc from 0 to 20,
// while the shadow drops further down and left, which gives the impression of height.
const platform::Vec2 kShadowRest{-4.0f, -7.0f};
const platform::Vec2 kFaceRest{0.0f, 2.0f};
const platform::Vec2 kBaseRest{0.0f, 0.0f};
const platform::Vec2 kShadowUp{-6.0f, -12.0f};
const platform::Vec2 kFaceUp{0.0f, 28.0f};
const platform::Vec2 kBaseUpPos{0.0f, 20.0f};

// The picture, or an empty sprite when it cannot be read (logged by the loader), so the
// piece keeps its three parts and its animations whatever the resources hold.
std::shared_ptr<platform::Sprite> sprite(const std::string& path) {
    auto s = platform::Sprite::create(path);
    return s ? s : platform::Sprite::create();
}

std::shared_ptr<platform::ActionInterval> moveAndScale(const platform::Vec2& to, float sx, float sy) {
    // Spawn runs both together, so the pair lasts kMoveTime, not twice that.
    return platform::Spawn::create(platform::ScaleTo::create(Chess::kMoveTime, sx, sy),
                                   platform::MoveTo::create(Chess::kMoveTime, to));
}

std::shared_ptr<platform::ActionInterval> eased(std::shared_ptr<platform::ActionInterval> action) {
    // Ease back out overshoots the target a little and then settles on it.
    return platform::EaseBackOut::create(std::move(action));
}

// The shadow's action, which ends the animation and calls `onEnd`.
std::shared_ptr<platform::Sequence> withEnd(std::shared_ptr<platform::ActionInterval> action,
                                            Chess::Callback onEnd) {
    return platform::Sequence::create(std::move(action),
                                      platform::CallFunc::create([onEnd = std::move(onEnd)] {
                                          // An empty std::function throws when called, hence the
                                          // test.
                                          if (onEnd) onEnd();
                                      }));
}

} // namespace

std::shared_ptr<Chess> Chess::create() {
    return std::make_shared<Chess>();
}

std::string Chess::getResource(int index) {
    const std::string side = index >= 0 && index <= 15 ? "res/Common/Chess/Red" : "res/Common/Chess/Black";
    return side + std::to_string(Utility::getChessId(index)) + ".png";
}

void Chess::reset() {
    // The loop holds the addresses of the members, so it both removes each sprite and clears the
    // pointer to it. The pointers do not own the sprites and would dangle otherwise.
    for (platform::Sprite** part : {&shadow_, &face_, &base_}) {
        if (*part) removeChild(*part);
        *part = nullptr;
    }
    lifted_ = false;
    canShake_ = true;
}

void Chess::setChess(int index) {
    setChess(index, getResource(index));
}

void Chess::setChess(int index, const std::string& facePicture) {
    reset();
    auto base = sprite(kBase);
    auto shadow = sprite(kShadow);
    shadow->setPosition(kShadowRest);
    // Plain pointers are taken before the shared ones are moved into the child list, which then
    // keeps the sprites alive. The z orders 0, 1 and 2 stack shadow, disc and face.
    base_ = base.get();
    shadow_ = shadow.get();
    addChild(std::move(shadow), 0);
    addChild(std::move(base), 1);
    auto face = sprite(facePicture);
    face->setPosition(kFaceRest);
    face_ = face.get();
    addChild(std::move(face), 2);
    index_ = index;
    lifted_ = false;
}

void Chess::up(Callback onEnd) {
    // A piece without sprites also answers at once, so `onEnd` is not lost.
    if (lifted_ || !base_) {
        if (onEnd) onEnd();
        return;
    }
    base_->setTexture(kBaseUp);
    base_->runAction(eased(moveAndScale(kBaseUpPos, kLiftedScale, kLiftedScale)));
    face_->runAction(moveAndScale(kFaceUp, kLiftedScale, kLiftedScale));
    // Only the shadow's action carries `onEnd`, so it is called once. All three parts take
    // kMoveTime, so they finish together.
    shadow_->runAction(withEnd(eased(moveAndScale(kShadowUp, 0.9f, 0.7f)), std::move(onEnd)));
    shadow_->setOpacity(100);
    // Piece indices end at 31, so 90 draws the lifted piece over the resting ones ordered by
    // index.
    setLocalZOrder(kLiftedZOrder);
    lifted_ = true;
}

void Chess::down(Callback onEnd) {
    if (!lifted_ || !base_) {
        if (onEnd) onEnd();
        return;
    }
    // The z order falls back as the descent begins, so a different order set in `onEnd` is kept.
    setLocalZOrder(index_);
    base_->setTexture(kBase);
    base_->runAction(eased(moveAndScale(kBaseRest, 1.0f, 1.0f)));
    face_->runAction(moveAndScale(kFaceRest, 1.0f, 1.0f));
    shadow_->runAction(withEnd(eased(moveAndScale(kShadowRest, 1.0f, 1.0f)), std::move(onEnd)));
    shadow_->setOpacity(255);
    lifted_ = false;
}

void Chess::shake(Callback onEnd) {
    if (!canShake_) return;
    canShake_ = false;
    runAction(platform::Sequence::create(ShakeAction::create(kShakeTime, kShakeStrength, kShakeStrength),
                                         platform::CallFunc::create([this, onEnd = std::move(onEnd)] {
                                             // `onEnd` runs before the flag is restored, so a
                                             // shake started from inside it is ignored.
                                             if (onEnd) onEnd();
                                             canShake_ = true;
                                         })));
}

void Chess::undoMove(const platform::Vec2& target, float seconds) {
    std::shared_ptr<platform::DelayTime> wait;
    if (!lifted_) {
        up(nullptr);
        // The slide waits the 0.1 seconds of the lift. A slide of 0.04 seconds thus starts the
        // putting down about 0.14 seconds after the call.
        wait = platform::DelayTime::create(kMoveTime);
    }
    // up has set the lifted flag by now, so the closing down animates instead of returning at
    // once.
    runAction(platform::Sequence::create(wait, platform::MoveTo::create(seconds, target),
                                         platform::CallFunc::create([this] { down(nullptr); })));
}
