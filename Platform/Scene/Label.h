#pragma once
// A text label drawn with a TrueType font: UTF-8 text (Vietnamese diacritics included),
// a size in points, a text colour, an optional outline of a width and colour, an
// optional wrapping width, and horizontal and vertical alignment inside its box.
//
// The box (the content size) is the text's own size, or the dimensions when they are
// set; with only a wrapping width, lines break at spaces (a word longer than the
// width breaks between letters) and the box is as wide as the widest line. The node
// colour and opacity tint the whole label, outline included.
#include "Platform/Scene/Node.h"

#include <memory>
#include <string>

namespace platform {

class Font;
class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // Null (with a log line) when the font cannot be loaded. An empty font name means
    // the default font.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontFile,
                                         float fontSize);
    static std::shared_ptr<Label> create(const std::string& text, float fontSize);

    explicit Label(std::shared_ptr<Font> font);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // False (and the label unchanged) when the font cannot be loaded.
    bool setFontFile(const std::string& fontFile);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void disableOutline();
    int getOutlineWidth() const { return outlineWidth_; }
    Color4B getOutlineColor() const { return outlineColor_; }
    // 0 = no wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed box (0 for either means "follow the text" on that axis); a box width also
    // wraps the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    size_t getLineCount() const { return lineCount_; }

    // The rendered text (null for an empty label).
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(Canvas& canvas, const Transform& world, Color4B displayed) override;

private:
    void rebuild();

    std::shared_ptr<Font> font_;
    std::string text_;
    float fontSize_ = 24.f;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    float maxLineWidth_ = 0.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    size_t lineCount_ = 0;
    std::shared_ptr<Texture> texture_;
};

} // namespace platform
