// quorlin-tool scene-demo: renders the demo scene to a PNG file a person can look at,
// and refuses bad arguments.
#include "Platform/Scene/Image.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

TEST(SceneDemoCommand, WritesAScreenshotWithManyColours) {
    testsupport::TempDir dir;
    const auto r =
        testsupport::runTool(QUORLIN_TOOL_PATH, {"scene-demo", "--screenshot", dir.file("demo.png")});
    // Stops here with the tool's own error text, since the checks below need the file it should
    // have written.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("720 x 1280"), std::string::npos) << r.out;
    std::ifstream in(dir.file("demo.png"), std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto img = platform::Image::decodePng(bytes);
    // The image is dereferenced from here on, so a file that does not decode has to end the test.
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width(), 720);
    EXPECT_EQ(img->height(), 1280);
    // Background, panel, pieces, text with outline: far more than a handful of colours.
    std::set<uint32_t> colours;
    // Every third pixel both ways gives 240 x 427 = 102480 samples, enough to find the colours
    // without visiting the whole picture.
    for (int y = 0; y < img->height(); y += 3)
        for (int x = 0; x < img->width(); x += 3) {
            const uint8_t* p = img->pixel(x, y);
            // Packs three channels into one number, so (1, 2, 3) becomes 0x010203 and equal
            // colours fall together in the set.
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 50u);
}

// A negative count, a word in place of a number and an unknown option each have to end with 2.
TEST(SceneDemoCommand, BadArgumentsAreRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scene-demo", "--frames", "-3", "--screenshot", "x.png"},
          std::vector<std::string>{"scene-demo", "--frames", "ten", "--screenshot", "x.png"},
          std::vector<std::string>{"scene-demo", "--bogus"}}) {
        const auto r = testsupport::runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args[1];
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(SceneDemoCommand, AnUnwritableScreenshotFails) {
    const auto r = testsupport::runTool(QUORLIN_TOOL_PATH,
                                        {"scene-demo", "--screenshot", "/nonexistent-folder/demo.png"});
    // A failed write gives 1, which keeps it apart from the 2 of bad arguments.
    EXPECT_EQ(r.exitCode, 1);
}

} // namespace
