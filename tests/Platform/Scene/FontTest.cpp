// Glyphs of bitmap fonts: every grey depth FreeType gives becomes 8-bit coverage of the
// glyph's own size, and a label drawn with such a font reads nothing beyond its rows.
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempDir.h"

#include "Platform/Scene/Font.h"
#include "Platform/Scene/Label.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

using FontTest = DirectorFixture;

// A BDF font of one glyph, 'A': 10 pixels wide, 3 rows (full, its two edges, full), at
// `bitsPerPixel` bits of grey, every ink pixel at the deepest level.
std::string bdfFont(int bitsPerPixel, const char* full, const char* edges) {
    return std::string("STARTFONT 2.1\n"
                       "FONT -test-fixture-medium-r-normal--10-100-75-75-c-100-iso10646-1\n"
                       "SIZE 10 75 75 ") +
           std::to_string(bitsPerPixel) +
           "\n"
           "FONTBOUNDINGBOX 10 3 0 0\n"
           "STARTPROPERTIES 3\nFONT_ASCENT 3\nFONT_DESCENT 0\nPIXEL_SIZE 10\nENDPROPERTIES\n"
           "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 11 0\nBBX 10 3 0 0\nBITMAP\n" +
           full + "\n" + edges + "\n" + full + "\nENDCHAR\nENDFONT\n";
}

TEST_F(FontTest, EveryGreyDepthOfABitmapFontGivesTheGlyphsOwnCoverage) {
    struct Case {
        int bits;
        const char* full;
        const char* edges;
    };
    const Case cases[] = {
        {1, "FFC0", "8040"},
        {2, "FFFFF0", "C00030"},
        {4, "FFFFFFFFFF", "F00000000F"},
        {8, "FFFFFFFFFFFFFFFFFFFF", "FF0000000000000000FF"},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        const std::string name = "font" + std::to_string(c.bits) + ".bdf";
        dir.write(name, bdfFont(c.bits, c.full, c.edges));
        auto font = Font::get(dir.file(name));
        ASSERT_NE(font, nullptr) << c.bits;
        const Font::Glyph& g = font->glyph(U'A', 10);
        ASSERT_EQ(g.width, 10) << c.bits;
        ASSERT_EQ(g.height, 3) << c.bits;
        ASSERT_EQ(g.coverage.size(), 30u) << c.bits;
        EXPECT_EQ(g.advance, 11) << c.bits;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool ink = y != 1 || x == 0 || x == 9;
                EXPECT_EQ(int(g.coverage[size_t(y) * 10 + x]), ink ? 255 : 0)
                    << c.bits << " bits, x " << x << " y " << y;
            }
        // Another size than the font's only strike still draws it.
        EXPECT_EQ(font->glyph(U'A', 24).width, 10) << c.bits;
        // A label of it: under the sanitizers, nothing is read past a row.
        auto label = Label::create("AAA", dir.file(name), 10);
        ASSERT_NE(label, nullptr) << c.bits;
        EXPECT_GT(label->getContentSize().width, 0.f) << c.bits;
    }
}

} // namespace
