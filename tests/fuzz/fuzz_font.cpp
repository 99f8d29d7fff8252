// Fonts through FreeType and Font: the input is a font file (TrueType, OpenType, BDF,
// PCF, ...). Whatever it holds, it is refused or read; every glyph drawn has coverage
// for exactly its width times its height, at sizes from tiny to large.
#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Font.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::LogOutput::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Fonts are shared by path while one is alive; this one is gone by the next input.
    const std::string path = fuzz::writeScratch("font.bin", data, size);
    auto font = platform::Font::get(path);
    if (!font) return 0;
    for (int pixels : {1, 9, 24, 96}) {
        (void)font->ascender(pixels);
        (void)font->lineHeight(pixels);
        for (char32_t c : {U'A', U'g', U'\u1EDD', U'\u68CB', U'\uFFFD', char32_t(0x10FFFF)}) {
            const platform::Font::Glyph& g = font->glyph(c, pixels);
            fuzz::require(g.width >= 0 && g.height >= 0);
            fuzz::require(g.coverage.size() == size_t(g.width) * size_t(g.height));
        }
    }
    return 0;
}
