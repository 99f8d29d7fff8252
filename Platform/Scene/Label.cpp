/*
 * Lays out UTF-8 text with a font and renders it on the CPU into one premultiplied RGBA texture,
 * which draw hands to the canvas. The setters store their value and call rebuild, which repeats
 * the whole path: decode, break into lines, size the box, gather glyph coverage, grow the outline,
 * blend the colours. Layout and rendering take advances from the same font at the same pixel size,
 * so measured widths and pen positions agree.
 */
#include "Platform/Scene/Label.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Canvas.h"
#include "Platform/Scene/Font.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on with
// the next byte.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes, or -1 if it cannot start a
        // sequence. E1 BA A1 has extra = 2, and its bits 0x1, 0x3A and 0x21 join to U+1EA1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the string fails here, before its missing bytes would
        // be read.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point allowed for each length. It rejects overlong forms: C0 80 decodes to
        // 0 with extra = 1, below 0x80. `ok` is tested before kMin is indexed because extra may be
        // -1.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// A label's picture is refused above this size (a runaway text, not a screen's).
constexpr int64_t kMaxPixels = 16 * 1024 * 1024;

struct Line {
    std::u32string text;
    int width = 0;
};

// Breaks greedily: when a character would pass `wrap`, the text after the line's last space moves
// to a new line and that space is dropped; with no space, the break falls right before the
// character. With advances of 10 and a wrap of 50, "ab cde" overflows at 'e' and becomes "ab" and
// "cde". There is at least one line, even for empty text, and a wrap of 0 breaks only at '\n'.
std::vector<Line> layoutLines(Font& font, const std::u32string& text, int px, int wrap) {
    std::vector<Line> lines(1);
    for (char32_t cp : text) {
        if (cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        // Other control characters (a '\r' of Windows line ends, tabs) take no room.
        if (cp < 0x20 || cp == 0x7F) continue;
        Line& line = lines.back();
        const int adv = font.glyph(cp, px).advance;
        // A space does not start a new line, so it may hang past the width. The test for empty
        // text lets a character wider than `wrap` stand alone on a line.
        if (wrap > 0 && line.width + adv > wrap && !line.text.empty() && cp != U' ') {
            Line next;
            const size_t space = line.text.find_last_of(U' ');
            if (space != std::u32string::npos) {
                next.text = line.text.substr(space + 1);
                line.text.erase(space);
            }
            // Both parts are measured again, as the dropped space and the moved word change their
            // widths.
            line.width = 0;
            for (char32_t c : line.text)
                line.width += font.glyph(c, px).advance;
            for (char32_t c : next.text)
                next.width += font.glyph(c, px).advance;
            lines.push_back(std::move(next));
        }
        // Asks for lines.back() again: the push_back above may have moved the vector's storage,
        // which leaves `line` dangling.
        lines.back().text.push_back(cp);
        lines.back().width += adv;
    }
    return lines;
}

} // namespace

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto font = fontFile.empty() ? Font::getDefault() : Font::get(fontFile);
    if (!font) {
        PLOG("no label: font %s cannot be loaded", fontFile.c_str());
        return nullptr;
    }
    auto label = std::make_shared<Label>(std::move(font));
    // Set before setString, whose rebuild uses it. Zero, negative and NaN sizes become 1.
    label->fontSize_ = fontSize > 0.f ? fontSize : 1.f;
    label->setString(text);
    return label;
}

std::shared_ptr<Label> Label::create(const std::string& text, float fontSize) {
    return create(text, "", fontSize);
}

Label::Label(std::shared_ptr<Font> font) : font_(std::move(font)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

void Label::setString(const std::string& text) {
    text_ = text;
    rebuild();
}

bool Label::setFontFile(const std::string& fontFile) {
    auto font = Font::get(fontFile);
    if (!font) return false;
    font_ = std::move(font);
    rebuild();
    return true;
}

void Label::setFontSize(float size) {
    // Negated so that NaN is ignored along with zero and negative sizes.
    if (!(size > 0.f)) return;
    fontSize_ = size;
    rebuild();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
    rebuild();
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    // The cap bounds the outline pass in rebuild, which at 16 looks at 33 * 33 = 1089 positions
    // for each covered pixel.
    outlineWidth_ = std::clamp(width, 0, 16);
    rebuild();
}

void Label::disableOutline() {
    outlineWidth_ = 0;
    rebuild();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.f, width);
    rebuild();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.f, width), std::max(0.f, height)};
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    hAlign_ = a;
    rebuild();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    vAlign_ = a;
    rebuild();
}

// The old texture goes first, so each early return leaves the label with nothing to draw. The
// content size is set before the later returns, so a text that is too large to draw still has its
// box.
void Label::rebuild() {
    texture_.reset();
    if (!font_) return;
    const int px = std::clamp(int(std::lround(fontSize_)), 1, 512);
    const int o = outlineWidth_;
    const float box = dimensions_.width > 0.f ? dimensions_.width : maxLineWidth_;
    // The outline takes room on both sides: a box of 100 with an outline of 2 wraps at 96. The
    // lower limit is 1 because 0 would switch wrapping off.
    const int wrap = box > 0.f ? std::max(1, int(box) - 2 * o) : 0;
    const std::vector<Line> lines = layoutLines(*font_, decodeUtf8(text_), px, wrap);
    // layoutLines returns one empty line for an empty text, which must not count.
    lineCount_ = text_.empty() ? 0 : lines.size();

    const int lineH = font_->lineHeight(px), asc = font_->ascender(px);
    int textW = 0;
    for (const auto& l : lines)
        textW = std::max(textW, l.width);
    const int textH = int(lines.size()) * lineH;
    const int boxW =
        dimensions_.width > 0.f ? int(std::ceil(dimensions_.width)) : (textW > 0 ? textW + 2 * o : 0);
    const int boxH =
        dimensions_.height > 0.f ? int(std::ceil(dimensions_.height)) : (lineCount_ ? textH + 2 * o : 0);
    setContentSize({float(boxW), float(boxH)});
    if (boxW <= 0 || boxH <= 0 || textW <= 0) return;
    if (int64_t(boxW) * boxH > kMaxPixels) {
        PLOG("label of %d x %d pixels not drawn (more than %lld)", boxW, boxH,
             static_cast<long long>(kMaxPixels));
        return;
    }

    // Glyph coverage of the fill.
    std::vector<uint8_t> fill(size_t(boxW) * size_t(boxH), 0);
    // Negative when the text is taller than a fixed box; the bounds checks in the glyph loop then
    // clip it.
    const int top = vAlign_ == TextVAlignment::Top      ? o
                    : vAlign_ == TextVAlignment::Center ? (boxH - textH) / 2
                                                        : boxH - o - textH;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        int pen = hAlign_ == TextHAlignment::Left     ? o
                  : hAlign_ == TextHAlignment::Center ? (boxW - l.width) / 2
                                                      : boxW - o - l.width;
        // Rows count downwards but a glyph's `top` counts up from the baseline, hence the
        // subtraction below: a baseline at 20 and a top of 15 start the bitmap at row 5.
        const int baseline = top + int(i) * lineH + asc;
        for (char32_t cp : l.text) {
            const Font::Glyph& g = font_->glyph(cp, px);
            for (int gy = 0; gy < g.height; ++gy) {
                const int y = baseline - g.top + gy;
                if (y < 0 || y >= boxH) continue;
                for (int gx = 0; gx < g.width; ++gx) {
                    const int x = pen + g.left + gx;
                    if (x < 0 || x >= boxW) continue;
                    uint8_t& dst = fill[size_t(y) * boxW + x];
                    // Where neighbouring glyphs overlap, the larger coverage wins; a plain store
                    // would let a faint edge erase a solid stroke.
                    dst = std::max(dst, g.coverage[size_t(gy) * g.width + gx]);
                }
            }
            pen += g.advance;
        }
    }

    // The outline: the fill grown by a disc of the outline's radius.
    std::vector<uint8_t> edge;
    if (o > 0) {
        edge.assign(fill.size(), 0);
        for (int y = 0; y < boxH; ++y) {
            for (int x = 0; x < boxW; ++x) {
                const uint8_t c = fill[size_t(y) * boxW + x];
                if (c == 0) continue;
                for (int dy = -o; dy <= o; ++dy) {
                    const int yy = y + dy;
                    if (yy < 0 || yy >= boxH) continue;
                    for (int dx = -o; dx <= o; ++dx) {
                        const int xx = x + dx;
                        // For whole numbers, o * o + o is the same limit as a radius of o + 0.5,
                        // which rounds the disc off better. With o = 2 the limit is 6, so (1, 2)
                        // is inside and (2, 2) is outside.
                        if (xx < 0 || xx >= boxW || dx * dx + dy * dy > o * o + o) continue;
                        uint8_t& e = edge[size_t(yy) * boxW + xx];
                        e = std::max(e, c);
                    }
                }
            }
        }
    }

    std::vector<uint8_t> rgba(fill.size() * 4, 0);
    for (size_t i = 0; i < fill.size(); ++i) {
        const unsigned fa = fill[i] * textColor_.a / 255;
        const unsigned ea = o > 0 ? edge[i] * outlineColor_.a / 255 : 0;
        // Text over outline, premultiplied.
        const unsigned under = ea * (255 - fa) / 255;
        uint8_t* p = &rgba[i * 4];
        p[0] = uint8_t((textColor_.r * fa + outlineColor_.r * under) / 255);
        p[1] = uint8_t((textColor_.g * fa + outlineColor_.g * under) / 255);
        p[2] = uint8_t((textColor_.b * fa + outlineColor_.b * under) / 255);
        p[3] = uint8_t(fa + under);
    }
    texture_ = std::make_shared<Texture>(boxW, boxH, std::move(rgba));
}

void Label::draw(Canvas& canvas, const Transform& world, Color4B displayed) {
    if (!texture_) return;
    // Node colour, opacity and grayscale are passed along at draw time, so changing them needs no
    // rebuild.
    canvas.drawTexture(world, *texture_, Rect({0.f, 0.f}, texture_->size()), getContentSize(), displayed,
                       isGrayscale());
}

} // namespace platform
