#pragma once
// A text control: a label whose content size follows the text, or keeps a text area of
// its own (setTextAreaSize) inside which the text wraps and is aligned.
#include "Platform/Scene/Label.h"
#include "Platform/UI/Widget.h"

namespace platform {

class Text : public Widget {
public:
    // Null when the font cannot be loaded ("" is the default font).
    static std::shared_ptr<Text> create(const std::string& text = "", const std::string& fontFile = "",
                                        float fontSize = 24.0f);
    explicit Text(std::shared_ptr<Label> label);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    // False, and the font unchanged, when the file cannot be loaded.
    bool setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setTextColor(Color4B color) { label_->setTextColor(color); }
    Color4B getTextColor() const { return label_->getTextColor(); }
    void enableOutline(Color4B color, int width);
    void disableOutline();
    // A fixed area (0 for an axis: follow the text); a width wraps the text.
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const { return label_->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment a) { label_->setHorizontalAlignment(a); }
    void setTextVerticalAlignment(TextVAlignment a) { label_->setVerticalAlignment(a); }
    void setContentSize(const Size& size) override;
    Label* getVirtualRenderer() const { return label_.get(); }

private:
    void layoutLabel();

    std::shared_ptr<Label> label_;
    std::string fontFile_;
};

} // namespace platform
