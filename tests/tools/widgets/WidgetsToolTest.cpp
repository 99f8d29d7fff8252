// The widget commands of quorlin-tool, run as a person would: the demo's screenshot shows
// its dialog, and the committed effects drawn through the armature runtime show their texts.
#include "Platform/Scene/Image.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

int runTool(const std::vector<std::string>& args) {
    return testsupport::runTool(QUORLIN_TOOL_PATH, args).exitCode;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WidgetsToolTest, TheDemoScreenshotShowsTheDialog) {
    testsupport::TempDir dir;
    ASSERT_EQ(runTool({"widgets-demo", "--screenshot", dir.file("demo.png")}), 0);
    auto image = platform::Image::decodePng(readFile(dir.file("demo.png")));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 720);
    ASSERT_EQ(image->height(), 1280);
    // The dialog (a cream nine-slice picture) covers the middle of the lower half; the
    // corners of the screen keep the dark background.
    int cream = 0, samples = 0;
    for (int y = 840; y < 1040; y += 4)
        for (int x = 120; x < 600; x += 4, ++samples) {
            const uint8_t* p = image->pixel(x, y);
            cream += p[0] > 200 && p[1] > 190 && p[2] > 150 ? 1 : 0;
        }
    EXPECT_GT(cream, samples / 2);
    const uint8_t* corner = image->pixel(5, 1275);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 200);
    EXPECT_EQ(runTool({"widgets-demo", "--frames", "x"}), 2);
}

// Pixels of the middle band of a drawn frame that differ from the table colour behind it.
int drawnPixels(const std::string& file) {
    auto image = platform::Image::decodePng(readFile(file));
    if (!image) return -1;
    int drawn = 0;
    for (int y = 540; y < 740; y += 2)
        for (int x = 60; x < 660; x += 2) {
            const uint8_t* p = image->pixel(x, y);
            drawn += std::abs(p[0] - 58) + std::abs(p[1] - 32) + std::abs(p[2] - 18) > 60 ? 1 : 0;
        }
    return drawn;
}

TEST(WidgetsToolTest, EffectFramesShowTheResultTextAtTheEndGameStill) {
    testsupport::TempDir dir;
    ASSERT_EQ(runTool({"armature-effects", "--out", dir.path(), "--effect", "efxWin"}), 0);
    // Frame 0 is before the pop-in: nothing drawn. Frame 45 (the end-of-game dialog's still)
    // shows the banner and its text in both languages.
    EXPECT_EQ(drawnPixels(dir.file("efxWin/Thang_0.png")), 0);
    EXPECT_GT(drawnPixels(dir.file("efxWin/Thang_45.png")), 6000);
    EXPECT_GT(drawnPixels(dir.file("efxWin/Thang_e_45.png")), 6000);
    EXPECT_EQ(runTool({"armature-effects", "--effect", "efxNone"}), 2);
    EXPECT_EQ(runTool({"armature-effects", "--bogus"}), 2);
}

} // namespace
