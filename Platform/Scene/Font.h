#pragma once
// A TrueType (or OpenType) font read with FreeType, with its rendered glyphs cached per
// pixel size. Fonts are shared: `get` returns the one loaded for a path. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Font {
public:
    // The font used when a caller names none: "fonts/DejaVuSans.ttf" through the file
    // reader (Resources/Quorlin/fonts, a copy of Debian's DejaVu Sans with its licence),
    // else the system's DejaVu Sans.
    static constexpr const char* kDefaultName = "fonts/DejaVuSans.ttf";
    static constexpr const char* kSystemDefault = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Glyph {
        int width = 0;
        int height = 0;
        int left = 0; // from the pen position to the bitmap's left edge
        int top = 0;  // from the baseline up to the bitmap's top edge
        int advance = 0;
        std::vector<uint8_t> coverage; // width * height, rows from the top
    };

    // The font at `path` (a resource name or an absolute path), or null (with a log
    // line) when it cannot be read or is not a font.
    static std::shared_ptr<Font> get(const std::string& path);
    static std::shared_ptr<Font> getDefault();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& glyph(char32_t codePoint, int pixelSize);
    int ascender(int pixelSize);
    int lineHeight(int pixelSize);

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    void selectSize(int pixelSize);

    std::unique_ptr<Impl> impl_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

} // namespace platform
