// The software renderer: placement of pictures and frames, rotation, blending,
// grey drawing, clipping.
#include "tests/support/DirectorFixture.h"

#include "Platform/Scene/SoftwareCanvas.h"

#include <cmath>

using namespace platform;

namespace {

// A texture from straight RGBA texels given row by row from the top.
std::shared_ptr<Texture> texels(int w, int h, std::vector<Color4B> c) {
    // The texture takes colours already multiplied by their alpha: white at alpha 128 is stored as
    // 128, 128, 128, 128. The division drops fractions, which is one reason for the tolerances
    // further down.
    std::vector<uint8_t> px;
    for (const auto& k : c) {
        px.push_back(uint8_t(k.r * k.a / 255));
        px.push_back(uint8_t(k.g * k.a / 255));
        px.push_back(uint8_t(k.b * k.a / 255));
        px.push_back(k.a);
    }
    return std::make_shared<Texture>(w, h, std::move(px));
}

Color4B at(const Canvas& c, int x, int y) {
    // Four bytes to a pixel, rows from the top. In a canvas 100 wide, pixel (20, 69) starts at
    // byte (69 * 100 + 20) * 4 = 27680. The coordinates are not checked, so they must lie inside
    // the canvas.
    const uint8_t* p = c.pixels() + (size_t(y) * c.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Counting over the whole canvas also finds pixels drawn where no single check looks.
int countColor(const Canvas& c, Color4B k) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            n += at(c, x, y) == k;
    return n;
}

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

TEST(Canvas, APictureLandsOnExactlyItsPixels) {
    SoftwareCanvas c(100, 100);
    c.clear(kBlack);
    auto tex = DirectorFixture::solidTexture(10, 10, kRed);
    // Lower-left corner at world (20, 30): pixel rows 60 to 69 (y down).
    c.drawTexture(Transform::translation(20, 30), *tex, Rect(0, 0, 10, 10), {10, 10}, kWhite);
    // The count and two opposite corners fix the square, and the four black pixels below lie just
    // outside its left, right, top and bottom edges.
    EXPECT_EQ(countColor(c, kRed), 100);
    EXPECT_EQ(at(c, 20, 69), kRed);
    EXPECT_EQ(at(c, 29, 60), kRed);
    EXPECT_EQ(at(c, 19, 65), kBlack);
    EXPECT_EQ(at(c, 30, 65), kBlack);
    EXPECT_EQ(at(c, 25, 59), kBlack);
    EXPECT_EQ(at(c, 25, 70), kBlack);
}

TEST(Canvas, AFrameShowsOnlyItsPartOfTheTexture) {
    SoftwareCanvas c(10, 10);
    c.clear(kBlack);
    auto tex = texels(2, 1, {kRed, kBlue});
    // The frame starts at texel column 1, so it holds the blue texel alone. Stretching it to 4 x 4
    // must not mix in its red neighbour.
    c.drawTexture(Transform::identity(), *tex, Rect(1, 0, 1, 1), {4, 4}, kWhite);
    EXPECT_EQ(countColor(c, kBlue), 16);
    EXPECT_EQ(countColor(c, kRed), 0);
}

TEST(Canvas, TextureRowsRunFromTheTopAndRotationIsClockwise) {
    // 2 x 2 texels: red green / blue white. Drawn at 4 x 4 world points.
    auto tex = texels(2, 2, {kRed, kGreen, kBlue, kWhite});
    SoftwareCanvas c(4, 4);
    c.clear(kBlack);
    c.drawTexture(Transform::identity(), *tex, Rect(0, 0, 2, 2), {4, 4}, kWhite);
    EXPECT_EQ(at(c, 0, 0), kRed); // top-left pixel
    EXPECT_EQ(at(c, 3, 0), kGreen);
    EXPECT_EQ(at(c, 0, 3), kBlue);
    EXPECT_EQ(at(c, 3, 3), kWhite);

    // A quarter turn clockwise about the centre: top-left goes to top-right.
    auto n = Node::create();
    n->setContentSize({4, 4});
    // Turning about the centre keeps the picture on the same 4 x 4 pixels, so its corners merely
    // change places.
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(2, 2);
    n->setRotation(90.f);
    c.clear(kBlack);
    c.drawTexture(n->getNodeToParentTransform(), *tex, Rect(0, 0, 2, 2), {4, 4}, kWhite);
    EXPECT_EQ(at(c, 3, 0), kRed);
    EXPECT_EQ(at(c, 3, 3), kGreen);
    EXPECT_EQ(at(c, 0, 0), kBlue);
    EXPECT_EQ(at(c, 0, 3), kWhite);
}

// One texel with its tint and grey flag, drawn over a plain background. The tolerance is 0 where
// the result is exact and 1 where rounding may shift it.
struct BlendCase {
    const char* name;
    Color4B texel, tint;
    bool grey;
    Color4B over; // background
    Color4B expected;
    int tolerance;
};

class Blending : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blending, MixesLikeSourceOver) {
    const auto& b = GetParam();
    SoftwareCanvas c(2, 2);
    c.clear(b.over);
    auto tex = texels(1, 1, {b.texel});
    // The single texel is stretched over the whole 2 x 2 canvas, so the pixel read below is
    // covered completely.
    c.drawTexture(Transform::identity(), *tex, Rect(0, 0, 1, 1), {2, 2}, b.tint, b.grey);
    const Color4B got = at(c, 1, 1);
    EXPECT_NEAR(got.r, b.expected.r, b.tolerance);
    EXPECT_NEAR(got.g, b.expected.g, b.tolerance);
    EXPECT_NEAR(got.b, b.expected.b, b.tolerance);
}

// Half opacity through the tint and half alpha in the texel must agree: 255 * 128 / 255 = 128 over
// black. Pure red in grey gives 0.30 * 255 = 76.5, hence 76 with a tolerance of 1. The names
// become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    All, Blending,
    ::testing::Values(
        BlendCase{"opaque", kRed, kWhite, false, kBlue, kRed, 0},
        BlendCase{"halfOpacity", kWhite, {255, 255, 255, 128}, false, kBlack, {128, 128, 128, 255}, 1},
        BlendCase{"halfAlphaTexel", {255, 255, 255, 128}, kWhite, false, kBlack, {128, 128, 128, 255}, 1},
        BlendCase{"transparentTexel", {255, 255, 255, 0}, kWhite, false, kGreen, kGreen, 0},
        BlendCase{"tinted", kWhite, {255, 0, 0, 255}, false, kBlack, kRed, 0},
        // Luminance weights 0.30 / 0.59 / 0.11 of pure red.
        BlendCase{"greyRed", kRed, kWhite, true, kBlack, {76, 76, 76, 255}, 1},
        BlendCase{"greyWhiteStaysWhite", kWhite, kWhite, true, kBlack, {255, 255, 255, 255}, 1}),
    [](const ::testing::TestParamInfo<BlendCase>& i) { return std::string(i.param.name); });

TEST(Canvas, RowsOfMixedAlphaBlendLikeSingleTexels) {
    // Rows long enough for the renderer to work on groups of pixels: groups all clear,
    // all opaque and mixed, each pixel checked against source-over in real numbers.
    const std::vector<int> alphas{0, 0, 0, 0, 255, 255, 255, 255, 0, 255, 128, 64, 1, 254, 200, 30, 77};
    // Read in fours, the 17 alphas make one group all clear, one all opaque, two mixed ones and a
    // single pixel left over at the end.
    std::vector<Color4B> row;
    for (int a : alphas)
        row.push_back({200, 100, 50, uint8_t(a)});
    auto tex = texels(int(row.size()), 1, row);
    const Color4B under{40, 80, 120, 255};
    SoftwareCanvas c(int(row.size()), 1);
    c.clear(under);
    c.drawTexture(Transform::identity(), *tex, Rect(0, 0, float(row.size()), 1), {float(row.size()), 1},
                  kWhite);
    for (size_t x = 0; x < row.size(); ++x) {
        // For alpha 128 the red should be 200 * 0.502 + 40 * 0.498, about 120.3. The margin of 1.5
        // leaves room for rounding both in the stored texel and in the blend.
        const double a = alphas[x] / 255.0;
        const Color4B got = at(c, int(x), 0);
        EXPECT_NEAR(got.r, 200 * a + 40 * (1 - a), 1.5) << x;
        EXPECT_NEAR(got.g, 100 * a + 80 * (1 - a), 1.5) << x;
        EXPECT_NEAR(got.b, 50 * a + 120 * (1 - a), 1.5) << x;
    }
}

TEST(Canvas, ScaledPicturesMixNeighbouringTexelsSmoothly) {
    // Red | blue, stretched 4 times: the left edge stays red, the right edge blue, and
    // the red falls steadily across the middle.
    SoftwareCanvas c(8, 1);
    c.clear(kBlack);
    auto tex = texels(2, 1, {kRed, kBlue});
    c.drawTexture(Transform::identity(), *tex, Rect(0, 0, 2, 1), {8, 1}, kWhite);
    EXPECT_EQ(at(c, 0, 0), kRed);
    EXPECT_EQ(at(c, 7, 0), kBlue);
    for (int x = 1; x < 8; ++x) {
        EXPECT_LE(at(c, x, 0).r, at(c, x - 1, 0).r) << x;
        // What red loses, blue gains, so the two add up to 255 apart from rounding. A dip in the
        // sum would mean that black had been mixed in.
        EXPECT_NEAR(int(at(c, x, 0).r) + at(c, x, 0).b, 255, 1) << x;
    }
    // Both middle pixels must be real mixtures; a hard step from one texel to the next would still
    // pass the loop above only if it kept the sum.
    EXPECT_GT(at(c, 3, 0).r, 100);
    EXPECT_GT(at(c, 4, 0).b, 100);
}

TEST(Canvas, ClipKeepsDrawingInsideItsRectangle) {
    SoftwareCanvas c(10, 10);
    c.clear(kBlack);
    c.pushClip(Rect(0, 0, 5, 10)); // left half
    c.fillRect(Transform::identity(), {10, 10}, kRed);
    c.popClip();
    // The fill covers 10 x 10, but five columns of ten rows remain. Column 4 is the last inside
    // and column 5 the first outside.
    EXPECT_EQ(countColor(c, kRed), 50);
    EXPECT_EQ(at(c, 4, 5), kRed);
    EXPECT_EQ(at(c, 5, 5), kBlack);
}

// Extreme transforms must be dropped before they become pixel indices: in C++, converting a NaN or
// a float beyond the range of int to int is undefined behaviour.
TEST(Canvas, DrawingFarOutsideTheFrameTouchesNothing) {
    SoftwareCanvas c(10, 10);
    c.clear(kBlack);
    auto tex = DirectorFixture::solidTexture(4, 4, kRed);
    c.drawTexture(Transform::translation(-1000, 5), *tex, Rect(0, 0, 4, 4), {4, 4}, kWhite);
    c.drawTexture(Transform::translation(5, 1e6f), *tex, Rect(0, 0, 4, 4), {4, 4}, kWhite);
    // A scale of zero has no inverse, so no pixel can be traced back to a texel.
    c.drawTexture(Transform::scaling(0, 0), *tex, Rect(0, 0, 4, 4), {4, 4}, kWhite);
    c.drawTexture(Transform::scaling(std::nanf(""), 1), *tex, Rect(0, 0, 4, 4), {4, 4}, kWhite);
    // Close to the largest float, so adding the picture's size or scaling further can overflow to
    // infinity.
    c.drawTexture(Transform::translation(3e38f, -3e38f), *tex, Rect(0, 0, 4, 4), {4, 4}, kWhite);
    c.fillRect(Transform::translation(std::nanf(""), 0), {4, 4}, kRed);
    // The clip is taken off again straight away, so it must not affect the last draw.
    c.pushClip(Rect(std::nanf(""), 0, 1e30f, 1e30f));
    c.popClip();
    // A frame rectangle larger than the texture is clamped, not read out of bounds.
    c.drawTexture(Transform::identity(), *tex, Rect(-5, -5, 50, 50), {2, 2}, kWhite);
    // The four pixels are the 2 x 2 picture drawn last. Red left elsewhere by one of the earlier
    // calls would raise the count.
    EXPECT_EQ(countColor(c, kRed), 4);
}

} // namespace
