/*
 * Combines a bar picture, a LoadingBar for the filled part and up to three ball pictures into a
 * draggable control. Setters and loads end in layoutParts, which refits every part from the
 * content size and the percent and then picks the visible ball. Touches arrive through onTouchAt
 * and are turned into a percent; only that path runs the callback, so setPercent called from code
 * is silent.
 */
#include "Platform/UI/Slider.h"

#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/UIPicture.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<Slider> Slider::create() {
    return std::make_shared<Slider>();
}

// The filled part exists from the start, so other methods use it without a null check. It does not
// adapt to its picture, as it has to take the slider's size. The z orders stack bar -3, filled
// part -2 and balls -1.
Slider::Slider() : progress_(LoadingBar::create()) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    progress_->setAnchorPoint({0.0f, 0.0f});
    progress_->ignoreContentAdaptWithSize(false);
    addChild(progress_, -2);
    setTouchEnabled(true);
}

bool Slider::loadBarTexture(const std::string& path) {
    auto picture = UIPicture::make(path, false, Rect());
    if (!picture) return false;
    if (bar_) removeChild(bar_.get());
    bar_ = picture;
    addChild(bar_, -3);
    layoutParts();
    return true;
}

bool Slider::loadProgressBarTexture(const std::string& path) {
    if (!progress_->loadTexture(path)) return false;
    layoutParts();
    return true;
}

bool Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
    auto n = UIPicture::make(normal, false, Rect());
    // Returns before anything is removed, so a failed load keeps the old balls.
    if (!n) return false;
    for (auto* slot : {&ball_, &ballPressed_, &ballDisabled_})
        if (*slot) {
            removeChild(slot->get());
            slot->reset();
        }
    ball_ = n;
    // A pressed or disabled picture that fails leaves its slot null, and getBallRenderer then
    // falls back to the normal ball.
    ballPressed_ = pressed.empty() ? nullptr : UIPicture::make(pressed, false, Rect());
    ballDisabled_ = disabled.empty() ? nullptr : UIPicture::make(disabled, false, Rect());
    for (auto* slot : {&ball_, &ballPressed_, &ballDisabled_})
        if (*slot) addChild(*slot, -1);
    layoutParts();
    return true;
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    layoutParts();
}

void Slider::ignoreContentAdaptWithSize(bool ignore) {
    adapt_ = ignore;
    layoutParts();
}

void Slider::setContentSize(const Size& size) {
    if (adapt_ && bar_) return;
    Node::setContentSize(size);
    layoutParts();
}

Node* Slider::getBallRenderer() const {
    // Disabled is tested first and so wins over pressed.
    if (!isEnabled() && ballDisabled_) return ballDisabled_.get();
    if (isHighlighted() && ballPressed_) return ballPressed_.get();
    return ball_.get();
}

void Slider::onPressStateChanged() {
    Node* shown = getBallRenderer();
    for (Node* b : {ball_.get(), ballPressed_.get(), ballDisabled_.get()})
        if (b) b->setVisible(b == shown);
}

void Slider::percentFromTouch(const Vec2& world) {
    const float width = getContentSize().width;
    if (width <= 0.0f) return;
    const Vec2 local = convertToNodeSpace(world);
    // On a slider 200 wide, a touch at local x 50 gives 25; touches beyond the ends are held at 0
    // or 100.
    const int percent = std::clamp(static_cast<int>(std::lround(local.x / width * 100.0f)), 0, 100);
    // A drag within the same whole percent ends here, so the callback hears only of changes.
    if (percent == percent_) return;
    setPercent(percent);
    if (onPercent_) {
        // Called through a copy, so the callback may replace onPercent_ without destroying the
        // function that is running.
        PercentCallback callback = onPercent_;
        callback(this, percent_);
    }
}

void Slider::onTouchAt(const Vec2& world) {
    percentFromTouch(world);
}

void Slider::layoutParts() {
    // Goes to the base version because the slider's own setContentSize returns early in this
    // state.
    if (adapt_ && bar_) Node::setContentSize(UIPicture::originalSize(*bar_));
    const Size size = getContentSize();
    if (bar_) UIPicture::fit(*bar_, size);
    progress_->setContentSize(size);
    progress_->setPosition(0.0f, 0.0f);
    progress_->setPercent(static_cast<float>(percent_));
    for (Node* b : {ball_.get(), ballPressed_.get(), ballDisabled_.get()})
        if (b) {
            b->setAnchorPoint({0.5f, 0.5f});
            b->setPosition(size.width * static_cast<float>(percent_) / 100.0f, size.height * 0.5f);
        }
    onPressStateChanged();
}

} // namespace platform
