#pragma once
// A text-input field. A tap on it attaches it to the keyboard (at most one field is
// attached at a time: attaching another detaches the first); while attached it receives
// the typed text (insertText, deleteBackward) from the input back end. The field shows
// its text, or the placeholder while empty, and reports attach, detach, insert and
// delete to its listener. Its content size follows the text unless it has a size of
// its own (ignoreContentAdaptWithSize(false)), which then stays whatever is typed.
#include "Platform/Scene/Label.h"
#include "Platform/UI/Widget.h"

namespace platform {

class TextField : public Widget {
public:
    enum class Event { AttachWithIME, DetachWithIME, InsertText, DeleteBackward };
    using EventCallback = std::function<void(TextField* sender, Event event)>;
    // Told when the on-screen keyboard should open (true) or close (false).
    using KeyboardHandler = std::function<void(bool open)>;

    // Null when the font cannot be loaded ("" is the default font).
    static std::shared_ptr<TextField> create(const std::string& placeholder = "",
                                             const std::string& fontFile = "", float fontSize = 24.0f);
    explicit TextField(std::shared_ptr<Label> label);
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    // The most characters (UTF-8 code points) the field takes; 0 for no limit.
    void setMaxLength(size_t length);
    size_t getMaxLength() const { return maxLength_; }
    // Shows one '*' for each character.
    void setPasswordEnabled(bool on);
    void setTextColor(Color4B color);
    void setPlaceHolderColor(Color4B color);
    void setFontSize(float size);
    void ignoreContentAdaptWithSize(bool ignore);
    void setContentSize(const Size& size) override;
    Label* getVirtualRenderer() const { return label_.get(); }

    void addEventListener(EventCallback callback) { onEvent_ = std::move(callback); }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached() == this; }
    // Typed text for the attached field (ignored by a field that is not attached).
    void insertText(const std::string& utf8);
    void deleteBackward();

    // The field attached now, or null.
    static TextField* attached();
    static void setKeyboardHandler(KeyboardHandler handler);

    void onExit() override;

protected:
    void onClicked() override { attachWithIME(); }

private:
    void refresh();
    void emit(Event event);

    std::shared_ptr<Label> label_;
    std::string text_;
    std::string placeholder_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{127, 127, 127, 255};
    size_t maxLength_ = 0;
    bool password_ = false;
    bool adapt_ = true;
    EventCallback onEvent_;
};

} // namespace platform
