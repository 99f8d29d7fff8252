/*
 * Loads font files into memory, opens them with FreeType and turns characters into 8-bit coverage
 * bitmaps on demand. Open fonts are shared by full path for as long as someone holds them, and
 * each font keeps its rendered glyphs until it dies. The FreeType face has one current size at a
 * time, so glyph and the metric methods select theirs before reading from the face.
 */
#include "Platform/Scene/Font.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <map>

namespace platform {

namespace {

// Started once; a failure is kept as null, and get then loads no font. The library is never
// closed, so the default font can still release its face at process exit.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            PLOG("FreeType cannot start: no text will be drawn");
            l = nullptr;
        }
        return l;
    }();
    return lib;
}

// Weak references let a font go with its last user; the expired entry stays until the same path is
// loaded again.
std::map<std::string, std::weak_ptr<Font>>& loaded() {
    static std::map<std::string, std::weak_ptr<Font>> fonts;
    return fonts;
}

// One row of a rendered bitmap as 8-bit coverage, whatever FreeType's pixel mode: one,
// two, four or eight bits of grey a pixel, or colour (its alpha). False for a mode it
// cannot be drawn from or a row shorter than its width needs.
bool coverageRow(const FT_Bitmap& bm, int y, uint8_t* out) {
    const int width = int(bm.width);
    const long stride = bm.pitch < 0 ? -long(bm.pitch) : long(bm.pitch);
    // A negative pitch stores the rows bottom-up from the buffer's start.
    const uint8_t* row = bm.buffer + (bm.pitch < 0 ? long(bm.rows - 1 - unsigned(y)) : long(y)) * stride;
    int bits = 0;
    switch (bm.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        bits = 1;
        break;
    case FT_PIXEL_MODE_GRAY2:
        bits = 2;
        break;
    case FT_PIXEL_MODE_GRAY4:
        bits = 4;
        break;
    case FT_PIXEL_MODE_GRAY:
        bits = 8;
        break;
    case FT_PIXEL_MODE_BGRA:
        bits = 32;
        break;
    default:
        return false;
    }
    // The need is rounded up to whole bytes: 10 pixels of one bit take 2 bytes.
    if (stride < (long(width) * bits + 7) / 8) return false;
    if (bits == 32) {
        for (int x = 0; x < width; ++x)
            out[x] = row[4 * x + 3];
        return true;
    }
    if (bits == 8) {
        // Grey levels 0 .. num_grays - 1 (256 but in rare fonts).
        const unsigned top = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
        // With 17 grey levels top is 16, so level 8 becomes 127; min holds a level above top at
        // 255.
        for (int x = 0; x < width; ++x)
            out[x] = uint8_t(std::min(255u, row[x] * 255u / top));
        return true;
    }
    const unsigned top = (1u << bits) - 1;
    // Pixels are packed from the high bit down. At two bits, pixel 1 starts at bit 2 and is
    // shifted right by 4; its level 2 out of 3 becomes 170.
    for (int x = 0; x < width; ++x) {
        const int bit = x * bits;
        const unsigned level = (row[bit / 8] >> (8 - bits - bit % 8)) & top;
        out[x] = uint8_t(level * 255u / top);
    }
    return true;
}

} // namespace

struct Font::Impl {
    std::vector<uint8_t> bytes; // FreeType reads the face from here while it lives
    FT_Face face = nullptr;
    int size = 0;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() {
    // Runs before impl_ is destroyed, so the bytes outlive the face that reads them.
    if (impl_->face) FT_Done_Face(impl_->face);
}

std::shared_ptr<Font> Font::get(const std::string& path) {
    const std::string full = FileUtils::instance().fullPath(path);
    if (full.empty()) {
        PLOG("font not found: %s", path.c_str());
        return nullptr;
    }
    auto& fonts = loaded();
    if (auto it = fonts.find(full); it != fonts.end())
        if (auto f = it->second.lock()) return f;
    auto bytes = FileUtils::instance().readBytes(full);
    if (!bytes || bytes->empty() || !library()) {
        PLOG("cannot read the font %s", full.c_str());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Stored before the face is opened, as FreeType keeps a pointer to the bytes; moving the
    // unique_ptr later does not move them.
    impl->bytes = std::move(*bytes);
    if (FT_New_Memory_Face(library(), impl->bytes.data(), FT_Long(impl->bytes.size()), 0, &impl->face) != 0) {
        PLOG("not a font: %s", full.c_str());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::move(impl)));
    fonts[full] = font;
    return font;
}

// A failed load is remembered as null and not tried again.
std::shared_ptr<Font> Font::getDefault() {
    // Kept for the whole process: labels come and go, the default font stays.
    static std::shared_ptr<Font> font = [] {
        if (FileUtils::instance().exists(kDefaultName)) return get(kDefaultName);
        return get(kSystemDefault);
    }();
    return font;
}

void Font::selectSize(int pixelSize) {
    if (impl_->size == pixelSize) return;
    FT_Face face = impl_->face;
    // A bitmap font has only its strikes: the one nearest the size asked for.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0 && face->num_fixed_sizes > 0) {
        // With strikes of 12, 16 and 24, a request for 18 selects 16; on a tie the earlier strike
        // wins.
        int nearest = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - pixelSize) <
                std::abs(face->available_sizes[nearest].height - pixelSize))
                nearest = i;
        FT_Select_Size(face, nearest);
    }
    impl_->size = pixelSize;
}

const Font::Glyph& Font::glyph(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The size fills the upper 32 bits, so U+0041 at size 24 is 0x1800000041. Clamping first lets
    // sizes 0 and 1 share an entry.
    const uint64_t key = (uint64_t(pixelSize) << 32) | codePoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    selectSize(pixelSize);
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(impl_->face, FT_ULong(codePoint));
    // A character the font lacks becomes the replacement character; without that too, index 0
    // loads the font's missing-glyph shape.
    if (index == 0 && codePoint != U'\uFFFD') index = FT_Get_Char_Index(impl_->face, 0xFFFD);
    if (FT_Load_Glyph(impl_->face, index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(impl_->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = impl_->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.width = int(bm.width);
        g.height = int(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // The advance counts 64 units a pixel, and adding 32 rounds to the nearest: 672 (10.5
        // pixels) becomes 11.
        g.advance = int((slot->advance.x + 32) >> 6);
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        // A glyph without pixels, such as a space, needs no buffer and counts as drawn.
        bool drawn = bm.buffer || g.coverage.empty();
        for (int y = 0; drawn && y < g.height; ++y)
            drawn = coverageRow(bm, y, g.coverage.data() + long(y) * g.width);
        if (!drawn) {
            PLOG("font: glyph U+%04X of pixel mode %d cannot be drawn", unsigned(codePoint),
                 int(bm.pixel_mode));
            // Drops the partly filled bitmap but keeps the advance, so the text after it stays in
            // place.
            g = Glyph{};
            g.advance = int((slot->advance.x + 32) >> 6);
        }
    }
    // A glyph that failed to load is cached too, empty and with no advance, so it is not tried
    // again. References to map elements survive later insertions, and nothing here erases them.
    return glyphs_.emplace(key, std::move(g)).first->second;
}

int Font::ascender(int pixelSize) {
    selectSize(std::clamp(pixelSize, 1, 512));
    // Same rounding from 64ths of a pixel as for a glyph's advance.
    return int((impl_->face->size->metrics.ascender + 32) >> 6);
}

int Font::lineHeight(int pixelSize) {
    selectSize(std::clamp(pixelSize, 1, 512));
    return int((impl_->face->size->metrics.height + 32) >> 6);
}

} // namespace platform
