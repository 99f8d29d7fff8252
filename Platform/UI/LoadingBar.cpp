/*
 * Shows a slice of one sprite as a progress bar. Each setter stores its value and calls layoutBar,
 * which recomputes the slice, anchor, position and scale from scratch, so the setters may come in
 * any order. While the bar adapts to its picture, the picture decides the content size; otherwise
 * the picture is stretched to the size that was set.
 */
#include "Platform/UI/LoadingBar.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<LoadingBar> LoadingBar::create() {
    return std::make_shared<LoadingBar>();
}

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& path, float percent) {
    auto bar = create();
    if (!bar->loadTexture(path)) return nullptr;
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

bool LoadingBar::loadTexture(const std::string& path) {
    auto sprite = Sprite::create(path);
    if (!sprite) {
        PLOG("loading bar picture not loaded: %s", path.c_str());
        return false;
    }
    if (bar_) removeChild(bar_.get());
    bar_ = sprite;
    addChild(sprite, -1);
    layoutBar();
    return true;
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
    layoutBar();
}

void LoadingBar::setDirection(Direction d) {
    direction_ = d;
    layoutBar();
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    adapt_ = ignore;
    layoutBar();
}

void LoadingBar::setContentSize(const Size& size) {
    if (adapt_ && bar_) return; // the size follows the picture
    Node::setContentSize(size);
    layoutBar();
}

void LoadingBar::layoutBar() {
    if (!bar_ || !bar_->getTexture()) return;
    const Size full = bar_->getTexture()->size();
    // Calls the base version because this class's own setContentSize returns early while the bar
    // adapts.
    if (adapt_) Node::setContentSize(full);
    const Size size = getContentSize();
    // With a picture 200 wide at 25 percent, 50 are shown: from x 0 when growing from the left,
    // from x 150 when growing from the right.
    const float shown = full.width * percent_ / 100.0f;
    const bool left = direction_ == Direction::Left;
    bar_->setTextureRect(Rect(left ? 0.0f : full.width - shown, 0.0f, shown, full.height));
    bar_->setVisible(shown > 0.0f);
    bar_->setAnchorPoint({left ? 0.0f : 1.0f, 0.0f});
    bar_->setPosition(left ? 0.0f : size.width, 0.0f);
    // Scaled by the full picture, not by the slice, so the slice keeps its share: on a bar 400
    // wide those 50 become 100.
    bar_->setScale(full.width > 0.0f ? size.width / full.width : 1.0f,
                   full.height > 0.0f ? size.height / full.height : 1.0f);
}

} // namespace platform
