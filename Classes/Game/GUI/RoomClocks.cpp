/*
 * Keeps the turn time of both sides: startTurn arms tickTimer_ with one second, tick takes frame
 * time off it and, when the second is used up, has the moving side's panel step its time and
 * writes the result on that side's label. The seconds live in the Player panels, held weakly; this
 * class holds the fraction of the current second and the count to the next hourglass turn. A timer
 * at or below zero means the clocks stand still until startTurn or stop arms it again.
 */
#include "Classes/Game/GUI/RoomClocks.h"

#include "BaseCode/Utils/Utils.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/GUI/ThinkingMark.h"
#include "Platform/Actions/EaseBackIn.h"
#include "Platform/Actions/EaseBackInOut.h"
#include "Platform/Actions/EaseBackOut.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/RotateTo.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Actions/Spawn.h"
#include "Platform/UI/Text.h"

namespace {

// Below the computer's clock, where the slogan line is (the room hides it meanwhile).
constexpr float kThinkingBelow = 75.0f;
constexpr float kThinkingLeft = 20.0f;
// What float sums of frame times may fall short of a whole second.
constexpr double kRounding = 1e-6;

} // namespace

void RoomClocks::attach(std::array<platform::Text*, 2> labels, platform::Node* hourglass,
                        platform::Node* parent) {
    labels_ = labels;
    hourglass_ = hourglass;
    // Labels and hourglass may be null, as their later uses test them; without a parent, or a top
    // label that has one itself, no sign is made and think returns false.
    if (!parent || !labels_[1] || !labels_[1]->getParent()) return;
    auto mark = ThinkingMark::create();
    const platform::Node* clock = labels_[1]->getParent();
    mark->setPosition({clock->getPositionX() - kThinkingLeft, clock->getPositionY() - kThinkingBelow});
    // The parent keeps the mark alive once it is added; this plain pointer is good as long as the
    // mark stays there.
    thinking_ = mark.get();
    parent->addChild(mark, 10);
}

// The call with `thinks` false is what sets the count back to zero, so one is needed between two
// thoughts.
bool RoomClocks::think(bool thinks, float dt) {
    if (!thinking_) return false;
    if (!thinks) {
        thought_ = 0.f;
        thinking_->hide();
        return false;
    }
    thought_ += dt;
    thinking_->show(thought_);
    return true;
}

void RoomClocks::show(int seconds) {
    for (auto* label : labels_)
        if (label) label->setString(Utils::num2Time(seconds));
}

void RoomClocks::startTurn(int side, bool setPosition) {
    tickTimer_ = 1.f;
    sloganCounter_ = 5.f;
    const int seconds = setPosition ? 0 : kTurnSeconds;
    for (const auto& ref : players_)
        if (auto p = ref.lock()) p->resetTurnTime(seconds);
    show(seconds);
    for (int k = 0; k < 2; ++k)
        if (labels_[k]) labels_[k]->setColor(k == chairOf(side) ? kRunning : kIdle);
}

// Texts, colours and panel times change places together with the flag, because chairOf answers
// differently from then on. With side 0 running at the bottom on 130 s and 180 s on top, the 130 s
// go on from the top. Repeating the same value must do nothing, or the times would be exchanged
// back. The started second in tickTimer_ runs on.
void RoomClocks::setSwapped(bool swapped) {
    if (swapped == swapped_) return;
    swapped_ = swapped;
    if (labels_[0] && labels_[1]) {
        const std::string bottom = labels_[0]->getString();
        const platform::Color3B bottomColour = labels_[0]->getColor();
        labels_[0]->setString(labels_[1]->getString());
        labels_[0]->setColor(labels_[1]->getColor());
        labels_[1]->setString(bottom);
        labels_[1]->setColor(bottomColour);
    }
    if (players_.size() == 2) {
        auto bottom = players_[0].lock();
        auto top = players_[1].lock();
        if (bottom && top) {
            const int seconds = bottom->getTurnTime();
            bottom->resetTurnTime(top->getTurnTime());
            top->resetTurnTime(seconds);
        }
    }
}

void RoomClocks::stop(bool setPosition) {
    tickTimer_ = 1.f;
    sloganCounter_ = 5.f;
    for (const auto& ref : players_)
        if (auto p = ref.lock()) p->resetTurnTime(kTurnSeconds);
    show(setPosition ? 0 : kTurnSeconds);
    for (auto* label : labels_)
        if (label) label->setColor(kIdle);
}

void RoomClocks::hold() {
    // A negative timer makes tick leave at its first test, while labels and panel times stay as
    // they are.
    tickTimer_ = -1.f;
    sloganCounter_ = 5.f;
}

bool RoomClocks::tick(float dt, int side, bool setPosition) {
    if (tickTimer_ <= 0.f || side < 0 || side > 1) return false;
    // Game time is counted whole: what a frame brings beyond the second counts towards
    // the next one (sixty frames of 1/60 s make a second, give or take the rounding).
    tickTimer_ -= dt;
    if (tickTimer_ > kRounding) return false;
    const int chair = chairOf(side);
    auto player = chair < static_cast<int>(players_.size()) ? players_[chair].lock() : nullptr;
    if (!player) return false;
    const int seconds = setPosition ? player->incTime() : player->decTime();
    // Counted before the test for the end, so the last second is included.
    if (side == 0) ++playerSeconds_;
    if (labels_[chair]) labels_[chair]->setString(Utils::num2Time(seconds));
    // Counting down ends at 0, counting up at 600. The timer left at 0 makes this true once; later
    // calls return false until the timer is armed again.
    if (seconds < 1 || (setPosition && seconds >= kSetPositionLimit)) {
        tickTimer_ = 0.f;
        return true;
    }
    // Adding a second instead of setting one keeps the remainder: with 0.01 s left, a frame of
    // 0.03 s gives -0.02, and the next second starts at 0.98.
    tickTimer_ += 1.f;
    sloganCounter_ -= 1.f;
    if (sloganCounter_ <= 0.f) {
        sloganCounter_ = 5.f;
        turnHourglass();
        if (onFifthTick_) onFifthTick_();
    }
    return false;
}

void RoomClocks::turnHourglass() {
    if (!hourglass_) return;
    // From angle 0 the glass turns to 180 and ends 5 higher; from 180 it turns to 360 and comes
    // back down 5. The remainder reads 360 as 0 again, so the two cases alternate.
    const int angle = static_cast<int>(hourglass_->getRotation()) % 360;
    const float y = hourglass_->getPositionY() + (angle != 0 ? -5.f : 5.f);
    hourglass_->runAction(platform::Sequence::create(
        platform::EaseBackIn::create(platform::ScaleTo::create(0.2f, 1.5f, 0.5f)),
        platform::EaseBackOut::create(platform::ScaleTo::create(0.2f, 1.f)),
        platform::Spawn::create(
            platform::EaseBackInOut::create(platform::RotateTo::create(0.3f, angle + 180.f)),
            platform::MoveTo::create(0.3f, {hourglass_->getPositionX(), y}))));
}
