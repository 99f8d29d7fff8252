/*
 * Edits a UTF-8 string from keyboard input and shows it through a label. Typed text and deletions
 * reach a field only while it is the attached one, which a file-wide pointer records. Changes to
 * the string or its look end in refresh, which picks the shown text and colour and lays the label
 * out again. Typing, deleting, attaching and detaching also go through emit to the listener, while
 * setString changes the text without an event.
 */
#include "Platform/UI/TextField.h"

namespace platform {

namespace {

// A plain pointer that owns nothing; the field's destructor clears it so that it never dangles.
TextField* g_attached = nullptr;
TextField::KeyboardHandler g_keyboard;

bool isContinuation(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) the first byte counts as a
    // character and the second does not.
    return (c & 0xC0) == 0x80;
}

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += isContinuation(c) ? 0 : 1;
    return n;
}

// The first `count` code points of `s`.
std::string firstCodePoints(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            // Cuts at the start of the next code point, so the last one kept has all its bytes:
            // "aéb" with count 2 stops at byte 3 and returns "aé".
            if (seen == count) return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

} // namespace

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontFile,
                                             float fontSize) {
    auto label = Label::create("", fontFile, fontSize);
    if (!label) return nullptr;
    auto field = std::make_shared<TextField>(label);
    field->setPlaceHolder(placeholder);
    return field;
}

TextField::TextField(std::shared_ptr<Label> label) : label_(std::move(label)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_, -1);
    setTouchEnabled(true);
    refresh();
}

TextField::~TextField() {
    if (g_attached == this) g_attached = nullptr;
}

void TextField::setString(const std::string& text) {
    text_ = maxLength_ > 0 ? firstCodePoints(text, maxLength_) : text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setMaxLength(size_t length) {
    maxLength_ = length;
    // Passes the current text through setString again, so a lower limit shortens it at once.
    setString(text_);
}

void TextField::setPasswordEnabled(bool on) {
    password_ = on;
    refresh();
}

void TextField::setTextColor(Color4B color) {
    textColor_ = color;
    refresh();
}

void TextField::setPlaceHolderColor(Color4B color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setFontSize(float size) {
    label_->setFontSize(size);
    refresh();
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    adapt_ = ignore;
    refresh();
}

void TextField::setContentSize(const Size& size) {
    if (adapt_) return; // the size follows the text
    Node::setContentSize(size);
    refresh();
}

void TextField::refresh() {
    const bool empty = text_.empty();
    // Stars are counted in code points, not bytes, so a two-byte letter shows one star. The
    // placeholder is never masked.
    label_->setString(empty ? placeholder_ : password_ ? std::string(codePoints(text_), '*') : text_);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    if (adapt_) Node::setContentSize(label_->getContentSize());
    const Size size = getContentSize();
    label_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void TextField::emit(Event event) {
    if (!onEvent_) return;
    // The listener may release the field or replace itself during the call; the extra reference
    // and the copied callback keep both alive until it returns.
    std::shared_ptr<Node> keep = weakRef().lock();
    EventCallback callback = onEvent_;
    callback(this, event);
}

TextField* TextField::attached() {
    return g_attached;
}

void TextField::setKeyboardHandler(KeyboardHandler handler) {
    g_keyboard = std::move(handler);
}

void TextField::attachWithIME() {
    if (g_attached == this) return;
    // The old field leaves first, so the keyboard handler hears false and then true when the focus
    // moves.
    if (g_attached) g_attached->detachWithIME();
    g_attached = this;
    if (g_keyboard) g_keyboard(true);
    emit(Event::AttachWithIME);
}

void TextField::detachWithIME() {
    if (g_attached != this) return;
    // Cleared before the handler and listener run: they already see the field as detached, and a
    // nested detach returns at once.
    g_attached = nullptr;
    if (g_keyboard) g_keyboard(false);
    emit(Event::DetachWithIME);
}

void TextField::insertText(const std::string& utf8) {
    if (!isAttached() || utf8.empty()) return;
    std::string text = text_ + utf8;
    if (maxLength_ > 0) text = firstCodePoints(text, maxLength_);
    // A full field cuts the text back to what it was, so no event is sent.
    if (text == text_) return;
    text_ = std::move(text);
    refresh();
    emit(Event::InsertText);
}

void TextField::deleteBackward() {
    if (!isAttached() || text_.empty()) return;
    size_t end = text_.size() - 1;
    // Steps back to the first byte of the last character: for "aé" (3 bytes) end goes from 2 to 1,
    // and the erase leaves "a".
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end])))
        --end;
    text_.erase(end);
    refresh();
    emit(Event::DeleteBackward);
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

} // namespace platform
