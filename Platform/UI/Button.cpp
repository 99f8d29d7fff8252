/*
 * Shows one of up to three pictures by button state, with a title above them, all held by an inner
 * content node. Loading a picture or changing the size goes through layoutContent, which sets the
 * size, fits every picture and ends in onPressStateChanged to choose the visible one and the zoom.
 * Scaling the inner node leaves the button's own scale and content size alone while it is pressed.
 */
#include "Platform/UI/Button.h"

#include "Platform/UI/UIPicture.h"

namespace platform {

std::shared_ptr<Button> Button::create() {
    return std::make_shared<Button>();
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto button = create();
    // Only the normal picture is required; a failed pressed or disabled picture leaves its slot
    // empty and the normal one is shown instead.
    if (!button->loadTextureNormal(normal)) return nullptr;
    button->loadTexturePressed(pressed);
    button->loadTextureDisabled(disabled);
    return button;
}

Button::Button() : content_(Node::create()) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    content_->setAnchorPoint({0.5f, 0.5f});
    content_->setCascadeOpacityEnabled(true);
    content_->setCascadeColorEnabled(true);
    addChild(content_, -1);
    setTouchEnabled(true);
    setFocusable(true);
    ensureTitle(); // screens restyle every button's title, titled in the layout or not
}

// Makes the new picture before touching the slot, so a failure keeps both the old picture and its
// path. An empty path makes nothing and so clears the slot.
bool Button::loadPicture(std::shared_ptr<Node>& slot, const std::string& path, std::string& keptPath) {
    std::shared_ptr<Node> picture;
    if (!path.empty()) {
        picture = UIPicture::make(path, scale9_, insets_);
        if (!picture) return false;
    }
    if (slot) content_->removeChild(slot.get());
    slot = picture;
    keptPath = path;
    if (slot) content_->addChild(slot, -1);
    layoutContent();
    return true;
}

bool Button::loadTextureNormal(const std::string& path) {
    return loadPicture(normal_, path, normalPath_);
}

bool Button::loadTexturePressed(const std::string& path) {
    return loadPicture(pressed_, path, pressedPath_);
}

bool Button::loadTextureDisabled(const std::string& path) {
    return loadPicture(disabled_, path, disabledPath_);
}

// Scale-9 and the insets are read only when a picture is made, so a change to either means making
// the loaded pictures again from their kept paths.
void Button::rebuildPictures() {
    const std::string normal = normalPath_, pressed = pressedPath_, disabled = disabledPath_;
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::setScale9Enabled(bool on) {
    if (on == scale9_) return;
    scale9_ = on;
    rebuildPictures();
}

void Button::setCapInsets(const Rect& insets) {
    insets_ = insets;
    // With scale-9 off the insets are just stored, and setScale9Enabled picks them up later.
    if (scale9_) rebuildPictures();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    adapt_ = ignore;
    layoutContent();
}

void Button::setContentSize(const Size& size) {
    if (adapt_ && normal_) return; // the size follows the normal picture
    Node::setContentSize(size);
    layoutContent();
}

Label* Button::ensureTitle() {
    if (!title_) {
        title_ = Label::create("", titleFont_, 24.0f);
        if (!title_) return nullptr;
        title_->setAnchorPoint({0.5f, 0.5f});
        // Order 1 keeps the title above the pictures, which are added at -1.
        content_->addChild(title_, 1);
        layoutContent();
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text) {
    if (Label* title = ensureTitle()) title->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

bool Button::setTitleFontName(const std::string& fontFile) {
    Label* title = ensureTitle();
    if (!title || !title->setFontFile(fontFile)) return false;
    // Recorded only after the label has accepted the font, so a failed change leaves the old name.
    titleFont_ = fontFile;
    return true;
}

void Button::setTitleFontSize(float size) {
    if (Label* title = ensureTitle()) title->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    if (Label* title = ensureTitle()) title->setColor(color);
}

void Button::setPressedActionEnabled(bool on) {
    zoomOnPress_ = on;
    onPressStateChanged();
}

Button::State Button::getState() const {
    // Disabled wins over highlighted, so a button disabled during a press shows as disabled.
    if (!isEnabled()) return State::Disabled;
    return isHighlighted() ? State::Pressed : State::Normal;
}

Node* Button::getShownPicture() const {
    switch (getState()) {
    case State::Disabled:
        if (disabled_) return disabled_.get();
        break;
    case State::Pressed:
        if (pressed_) return pressed_.get();
        break;
    case State::Normal:
        break;
    }
    return normal_.get();
}

void Button::onPressStateChanged() {
    Node* shown = getShownPicture();
    for (Node* picture : {normal_.get(), pressed_.get(), disabled_.get()})
        if (picture) picture->setVisible(picture == shown);
    const bool zoom = zoomOnPress_ && getState() == State::Pressed;
    // The content is anchored at its middle and grows evenly: a zoom scale of 0.1 gives 1.1 while
    // pressed, and 1.0 otherwise.
    content_->setScale(zoom ? 1.0f + zoomScale_ : 1.0f);
}

void Button::layoutContent() {
    // Calls the base version because the override returns early in exactly this case, and
    // otherwise calls back into this method.
    if (adapt_ && normal_) Node::setContentSize(UIPicture::originalSize(*normal_));
    const Size size = getContentSize();
    content_->setContentSize(size);
    content_->setPosition(size.width * 0.5f, size.height * 0.5f);
    for (Node* picture : {normal_.get(), pressed_.get(), disabled_.get()})
        if (picture) UIPicture::fit(*picture, size);
    if (title_) title_->setPosition(size.width * 0.5f, size.height * 0.5f);
    // A picture just added still needs to be shown or hidden to suit the current state.
    onPressStateChanged();
}

} // namespace platform
