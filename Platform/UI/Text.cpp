/*
 * Wraps a label so that the control's content size follows the label's box. Changes that can alter
 * the box go to the label first; layoutLabel then reads the box back, takes it as the content size
 * and centres the label in it.
 */
#include "Platform/UI/Text.h"

namespace platform {

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto label = Label::create(text, fontFile, fontSize);
    if (!label) return nullptr;
    auto widget = std::make_shared<Text>(label);
    widget->fontFile_ = fontFile;
    widget->layoutLabel();
    return widget;
}

Text::Text(std::shared_ptr<Label> label) : label_(std::move(label)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_, -1);
    layoutLabel();
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    layoutLabel();
}

bool Text::setFontName(const std::string& fontFile) {
    // The label tries the font first, so after a failure getFontName still names the font in use
    // and the layout is untouched.
    if (!label_->setFontFile(fontFile)) return false;
    fontFile_ = fontFile;
    layoutLabel();
    return true;
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    layoutLabel();
}

void Text::enableOutline(Color4B color, int width) {
    label_->enableOutline(color, width);
    layoutLabel();
}

void Text::disableOutline() {
    label_->disableOutline();
    layoutLabel();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    layoutLabel();
}

void Text::setContentSize(const Size& size) {
    // The label's box decides the size; an explicit size becomes the text area.
    setTextAreaSize(size);
}

// Calls the Node version directly: the override here would make the measured size a fixed text
// area and call back into layoutLabel without end. A 100 x 30 box puts the label at 50, 15.
void Text::layoutLabel() {
    const Size size = label_->getContentSize();
    Node::setContentSize(size);
    label_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

} // namespace platform
