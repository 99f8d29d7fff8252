// The widget commands of quorlin-tool, run as a person would: the demo's screenshot shows
// its dialog, and the effect generator writes files the armature runtime reads back.
#include "Platform/Armature/ArmatureParser.h"
#include "Platform/Scene/Image.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

int runTool(const std::vector<std::string>& args)
{
    return testsupport::runTool(QUORLIN_TOOL_PATH, args).exitCode;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WidgetsToolTest, TheDemoScreenshotShowsTheDialog)
{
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

TEST(WidgetsToolTest, GeneratedEffectsReadBack)
{
    testsupport::TempDir dir;
    ASSERT_EQ(runTool({"armature-effects", "--out", dir.path()}), 0);
    std::ifstream in(dir.file("Thang/Thang_ske.json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto skeleton = platform::ArmatureParser::parseSkeleton(text.str(), error);
    ASSERT_TRUE(skeleton) << error;
    EXPECT_NE(skeleton->armatures.front().findAnimation("Thang_e"), nullptr);
    EXPECT_TRUE(platform::Image::decodePng(readFile(dir.file("Thang/Thang_tex.png"))));
    EXPECT_EQ(runTool({"armature-effects", "--bogus"}), 2);
}

} // namespace
