/*
 * Loads font faces with FreeType and turns characters into coverage bitmaps, one byte per pixel.
 * get shares a Font among its users by full path, and each Font caches its rendered glyphs by size
 * and character. A face has one current size, so the methods that read from it call selectSize
 * first.
 */
#include "Platform/Scene/Font.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace platform {

namespace {

FT_Library library() {
    // Started once; a failure is remembered as null, and get then refuses every font not already
    // in memory.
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

// Weak references, so the table does not keep fonts alive; an expired entry is replaced when its
// file is loaded again.
std::map<std::string, std::weak_ptr<Font>>& loaded() {
    static std::map<std::string, std::weak_ptr<Font>> fonts;
    return fonts;
}

} // namespace

struct Font::Impl {
    std::vector<uint8_t> bytes; // FreeType reads the face from here while it lives
    FT_Face face = nullptr;
    int size = 0;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() {
    // Runs before impl_ is destroyed, so the bytes the face reads from still exist.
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
    // Moved into place before FreeType gets the pointer, since the buffer must stay put as long as
    // the face.
    impl->bytes = std::move(*bytes);
    if (FT_New_Memory_Face(library(), impl->bytes.data(), FT_Long(impl->bytes.size()), 0, &impl->face) != 0) {
        PLOG("not a font: %s", full.c_str());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::move(impl)));
    fonts[full] = font;
    return font;
}

std::shared_ptr<Font> Font::getDefault() {
    // Kept for the whole process: labels come and go, the default font stays.
    static std::shared_ptr<Font> font = [] {
        if (FileUtils::instance().exists(kDefaultName)) return get(kDefaultName);
        return get(kSystemDefault);
    }();
    // If the first attempt fails, the null is kept too, and later calls do not try again.
    return font;
}

void Font::selectSize(int pixelSize) {
    if (impl_->size == pixelSize) return;
    FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixelSize));
    impl_->size = pixelSize;
}

const Font::Glyph& Font::glyph(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Size in the upper 32 bits, character in the lower, so the same letter at two sizes has two
    // entries.
    const uint64_t key = (uint64_t(pixelSize) << 32) | codePoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    selectSize(pixelSize);
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(impl_->face, FT_ULong(codePoint));
    // Index 0 means the font lacks the character. U+FFFD is tried instead; if that is missing too,
    // index 0 draws the font's own missing-glyph shape.
    if (index == 0 && codePoint != U'\uFFFD') index = FT_Get_Char_Index(impl_->face, 0xFFFD);
    // On failure the glyph is cached as it was constructed, so the character is not tried again at
    // this size.
    if (FT_Load_Glyph(impl_->face, index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(impl_->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = impl_->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.width = int(bm.width);
        g.height = int(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // FreeType counts in 1/64 pixel; adding 32 before the shift rounds to the nearest: 650
        // (10.16 pixels) gives 10, 672 (10.5) gives 11.
        g.advance = int((slot->advance.x + 32) >> 6);
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        // Copied row by row because pitch, the distance between rows, may be larger than the
        // width, and copied at all because the next loaded glyph reuses the slot.
        for (int y = 0; y < g.height; ++y)
            std::copy_n(bm.buffer + long(y) * bm.pitch, g.width, g.coverage.begin() + long(y) * g.width);
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

int Font::ascender(int pixelSize) {
    // Clamped to the same range as in glyph, so the metrics match the size the glyphs are drawn
    // at.
    selectSize(std::clamp(pixelSize, 1, 512));
    return int((impl_->face->size->metrics.ascender + 32) >> 6);
}

int Font::lineHeight(int pixelSize) {
    selectSize(std::clamp(pixelSize, 1, 512));
    return int((impl_->face->size->metrics.height + 32) >> 6);
}

} // namespace platform
