// Text labels: size from the text, wrapping, outline, alignment, UTF-8 with
// Vietnamese diacritics, and safety on malformed text.
#include "tests/support/DirectorFixture.h"

#include "Platform/Scene/Font.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/Texture.h"

using namespace platform;

namespace {

using LabelTest = DirectorFixture;

// Ink (alpha > 0) per column half and in total.
struct Ink {
    int left = 0, right = 0, top = 0, bottom = 0;
    // An inked pixel is counted once by column half and once by row half, so left + right is
    // already the whole; adding top and bottom would double it.
    int total() const { return left + right; }
};

// Looks only at the alpha byte, the fourth of each pixel. With an odd size the middle column or
// row goes to the right or bottom: a width of 5 puts columns 0 and 1 on the left and 2 to 4 on the
// right.
Ink inkOf(const Texture& t) {
    Ink ink;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            if (t.pixels()[(size_t(y) * t.width() + x) * 4 + 3] == 0) continue;
            (x < t.width() / 2 ? ink.left : ink.right)++;
            (y < t.height() / 2 ? ink.top : ink.bottom)++;
        }
    return ink;
}

TEST_F(LabelTest, SizeFollowsTheTextAndTheFontSize) {
    auto a = Label::create("ab", 24);
    auto b = Label::create("abab", 24);
    auto big = Label::create("ab", 48);
    ASSERT_TRUE(a && b && big);
    EXPECT_GT(b->getContentSize().width, a->getContentSize().width * 1.8f);
    EXPECT_GT(big->getContentSize().height, a->getContentSize().height * 1.8f);
    EXPECT_EQ(a->getLineCount(), 1u);
    // Empty text still makes a label, but one without a texture, so callers must check
    // getTexture() before using it.
    auto empty = Label::create("", 24);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(LabelTest, WrapsAtSpacesWithinTheWidth) {
    auto l = Label::create("one two three four five six", 24);
    // Measured before the width limit is set, while the text is still on one line; it is the unit
    // for the wrapped height below.
    const float oneLine = l->getContentSize().height;
    l->setMaxLineWidth(120);
    EXPECT_GT(l->getLineCount(), 2u);
    EXPECT_LE(l->getContentSize().width, 120.f);
    EXPECT_NEAR(l->getContentSize().height, oneLine * float(l->getLineCount()), 1.f);
    // A word longer than the width breaks between letters instead of overflowing.
    auto w = Label::create("abcdefghijklmnopqrstuvwxyz", 24);
    w->setMaxLineWidth(60);
    EXPECT_GT(w->getLineCount(), 3u);
    EXPECT_LE(w->getContentSize().width, 60.f);
}

TEST_F(LabelTest, NewlinesStartNewLines) {
    auto l = Label::create("a\nb\n\nc", 24);
    // The lines are "a", "b", an empty one and "c": two newlines in a row keep the blank line
    // between them.
    EXPECT_EQ(l->getLineCount(), 4u);
}

TEST_F(LabelTest, OtherControlCharactersTakeNoRoom) {
    auto plain = Label::create("ab\ncd", 24);
    // Without the tab and both carriage returns this is "ab\ncd", the plain label's text, so the
    // sizes must match exactly.
    auto windows = Label::create("a\tb\r\ncd\r", 24);
    EXPECT_EQ(windows->getLineCount(), 2u);
    EXPECT_EQ(windows->getContentSize(), plain->getContentSize());
}

TEST_F(LabelTest, OutlineGrowsTheBoxAndAddsInkInItsColour) {
    auto plain = Label::create("Hoa", 30);
    auto outlined = Label::create("Hoa", 30);
    outlined->enableOutline({0, 0, 0, 255}, 2);
    // An outline of 2 is added on both sides, hence 4 more in width and in height.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_FLOAT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 4);
    EXPECT_GT(inkOf(*outlined->getTexture()).total(), inkOf(*plain->getTexture()).total() * 3 / 2);
    // Black outline pixels exist (opaque, dark) around the white text.
    int dark = 0;
    const Texture& t = *outlined->getTexture();
    for (int i = 0; i < t.width() * t.height(); ++i) {
        const uint8_t* p = t.pixels() + i * 4;
        // The text is white and the outline black, so a low red value is enough to tell them
        // apart. Requiring full alpha leaves out the soft outer edge.
        dark += p[3] == 255 && p[0] < 30;
    }
    EXPECT_GT(dark, 50);
}

struct AlignCase {
    TextHAlignment h;
    TextVAlignment v;
    bool inkLeft, inkTop;
};

class LabelAlignment : public DirectorFixture, public ::testing::WithParamInterface<AlignCase> {};

// The text is tiny next to the 300 x 200 box, so its ink gathers in the half it is aligned to.
// Comparing the halves avoids depending on exact glyph positions.
TEST_P(LabelAlignment, TextSitsWhereItIsAligned) {
    auto l = Label::create("ii", 24);
    l->setDimensions(300, 200);
    l->setHorizontalAlignment(GetParam().h);
    l->setVerticalAlignment(GetParam().v);
    EXPECT_EQ(l->getContentSize(), Size(300, 200));
    const Ink ink = inkOf(*l->getTexture());
    ASSERT_GT(ink.total(), 0);
    EXPECT_EQ(ink.left > ink.right, GetParam().inkLeft);
    EXPECT_EQ(ink.top > ink.bottom, GetParam().inkTop);
}

INSTANTIATE_TEST_SUITE_P(
    All, LabelAlignment,
    ::testing::Values(AlignCase{TextHAlignment::Left, TextVAlignment::Top, true, true},
                      AlignCase{TextHAlignment::Right, TextVAlignment::Top, false, true},
                      AlignCase{TextHAlignment::Left, TextVAlignment::Bottom, true, false},
                      AlignCase{TextHAlignment::Right, TextVAlignment::Bottom, false, false}));

TEST_F(LabelTest, VietnameseLettersHaveTheirOwnGlyphs) {
    // Each letter with diacritics is drawn from the font, not as the missing-glyph box,
    // and differs from its bare letter.
    auto font = Font::getDefault();
    ASSERT_NE(font, nullptr);
    // This reference is used after further glyph() calls, so the font must keep earlier glyphs in
    // place while it adds new ones.
    const auto& box = font->glyph(U'\uFFFD', 24).coverage;
    for (char32_t cp : {U'ư', U'ớ', U'ạ', U'ế', U'đ', U'ỗ', U'Ợ'}) {
        const auto& g = font->glyph(cp, 24);
        EXPECT_FALSE(g.coverage.empty()) << uint32_t(cp);
        EXPECT_NE(g.coverage, box) << uint32_t(cp);
    }
    // The marks stacked above the letter make its glyph taller than the bare e.
    EXPECT_NE(font->glyph(U'ế', 24).height, font->glyph(U'e', 24).height);
    auto l = Label::create("Cờ tướng — Thắng", 24);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLineCount(), 1u);
    EXPECT_GT(inkOf(*l->getTexture()).total(), 100);
}

TEST_F(LabelTest, DecomposedDiacriticsSitOnTheirLetter) {
    // "Thắng" written with combining breve and acute after the a: the marks take no
    // room of their own and ink about as much as the precomposed letter.
    auto pre = Label::create("Th\u1EAFng", 40);
    auto dec = Label::create("Tha\u0306\u0301ng", 40);
    EXPECT_EQ(dec->getContentSize(), pre->getContentSize());
    const int a = inkOf(*pre->getTexture()).total(), b = inkOf(*dec->getTexture()).total();
    // The sizes have to be identical, but the ink may differ by a fifth, since marks placed
    // separately need not cover the same pixels as the ready-made letter: for 500 inked pixels,
    // 400 to 600 pass.
    EXPECT_NEAR(b, a, a / 5);
}

TEST_F(LabelTest, MalformedUtf8IsDrawnAsReplacementsWithoutReadingPastTheEnd) {
    // In order: a two-byte, a three-byte and a four-byte sequence cut short, bytes that never
    // occur in UTF-8, an overlong zero, and an encoded surrogate half.
    for (std::string bad : {std::string("\xC3"), std::string("a\xE1\xBA"), std::string("\xF0\x9F\x98"),
                            std::string("\xFF\xFE"), std::string("\xC0\x80"), std::string("\xED\xA0\x80")}) {
        auto l = Label::create(bad, 20);
        ASSERT_NE(l, nullptr);
        EXPECT_GT(l->getContentSize().width, 0.f) << bad.size();
    }
}

TEST_F(LabelTest, ARunawayBoxIsMeasuredButNotDrawn) {
    auto l = Label::create("x", 20);
    // At four bytes per pixel this box would need 20000 * 20000 * 4 = 1.6 billion bytes. The size
    // is still reported, so layout code gets its answer, but the texture is null.
    l->setDimensions(20000, 20000);
    EXPECT_EQ(l->getContentSize(), Size(20000, 20000));
    EXPECT_EQ(l->getTexture(), nullptr);
    // Zero dimensions lift the fixed box, and the texture comes back without the text being set
    // again.
    l->setDimensions(0, 0);
    EXPECT_NE(l->getTexture(), nullptr);
}

TEST_F(LabelTest, AMissingFontMakesNoLabel) {
    EXPECT_EQ(Label::create("x", "res/Font/NoSuchFont.ttf", 20), nullptr);
    auto l = Label::create("x", 20);
    // A failed font change reports false and leaves the label drawable, unlike create, which
    // returns null.
    EXPECT_FALSE(l->setFontFile("res/Font/NoSuchFont.ttf"));
    EXPECT_NE(l->getTexture(), nullptr);
}

} // namespace
