// The video back ends: the SDL2 window's size on a desktop, its fallback to the null
// back end without a display, and the null back end's input and screenshots.
#include "tests/support/DirectorFixture.h"
#include "tests/support/EnvVar.h"

#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Backend/SDL/SdlVideo.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/LayerColor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace platform;

namespace {

struct FitCase {
    Size desktop;
    Size frame;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, KeepsTheDesignAspectWithinNinetyPercentOfTheDesktop) {
    const Size f = SdlVideo::fitFrame({720, 1280}, GetParam().desktop);
    EXPECT_FLOAT_EQ(f.width, GetParam().frame.width);
    EXPECT_FLOAT_EQ(f.height, GetParam().frame.height);
}

// The tighter side decides. For 1920x1080, 90 percent of the height is 972, and 972 * 720 / 1280 =
// 546.75 is cut to 546. For 800x4000 the width decides: 720, which is exactly the design size. A
// desktop of zero size also gives the design size.
INSTANTIATE_TEST_SUITE_P(All, WindowFit,
                         ::testing::Values(FitCase{{1920, 1080}, {546, 972}},
                                           FitCase{{1280, 800}, {405, 720}},
                                           FitCase{{800, 4000}, {720, 1280}}, FitCase{{0, 0}, {720, 1280}}));

// The frame drawn in a window of any shape: the design's shape, as large as fits, at the
// window's pixels (a high-density or full-screen window gets a larger, sharp frame).
TEST(WindowLetterbox, TheFrameKeepsTheDesignShapeAtTheWindowsPixels) {
    struct Case {
        Size output, frame;
    };
    const Case cases[] = {
        {{546, 972}, {546, 970}},     // the first window: a thin bar below
        {{1092, 1944}, {1092, 1941}}, // the same window on a screen of two pixels a point
        {{1920, 1080}, {607, 1080}},  // full screen on a wide screen: bars at the sides
        {{720, 1280}, {720, 1280}},   // exactly the design
        {{500, 800}, {450, 800}},     {{0, 0}, {720, 1280}}, // no size yet
    };
    for (const Case& c : cases) {
        const Size f = SdlVideo::letterbox({720, 1280}, c.output);
        EXPECT_FLOAT_EQ(f.width, c.frame.width) << c.output.width << "x" << c.output.height;
        EXPECT_FLOAT_EQ(f.height, c.frame.height) << c.output.width << "x" << c.output.height;
    }
}

TEST_F(DirectorFixture, WithoutADisplayTheWindowFallsBackToTheNullBackEnd) {
    // Asking for the x11 driver without a display makes the window fail even on a machine with a
    // screen. Both settings must be in place before openView and last until the end of the test.
    testsupport::EnvVar driver("SDL_VIDEODRIVER", "x11");
    testsupport::EnvVar display("DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(director().openView("sdl", "Quorlin"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no window"), std::string::npos) << said;
    EXPECT_NE(said.find("null back end"), std::string::npos) << said;
    // The title given to openView must survive the change of back end, so it is read from the
    // NullVideo that took over.
    EXPECT_STREQ(director().backend().name(), "null");
    EXPECT_EQ(static_cast<NullVideo&>(director().backend()).title(), "Quorlin");
    frames(2); // the game goes on headless
    EXPECT_EQ(director().getTotalFrames(), 2u);
}

TEST_F(DirectorFixture, NullBackEndScreenshotHasTheFrameSizeAndContent) {
    // This frame is one eighth of the 720x1280 design each way, so the 360 wide layer covers 360 /
    // 8 = 45 columns.
    director().setBackend(std::make_unique<NullVideo>(Size{90, 160}));
    auto s = Scene::create();
    auto half = LayerColor::create({0, 255, 0, 255}, 360, 1280); // left half of the design
    s->addChild(half);
    director().replaceScene(s);
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quorlin_null_" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(director().saveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the file goes before a failed assertion below can end
    // the test.
    std::filesystem::remove(path);
    auto img = Image::decodePng(bytes);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width(), 90);
    EXPECT_EQ(img->height(), 160);
    int green = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 90; ++x)
            green += img->pixel(x, y)[1] == 255;
    // The exact count rules out a blended or shifted edge, and the two pixels after it show that
    // the edge lies between columns 44 and 45.
    EXPECT_EQ(green, 45 * 160);
    EXPECT_EQ(img->pixel(44, 0)[1], 255);
    EXPECT_EQ(img->pixel(45, 0)[1], 0);
}

TEST_F(DirectorFixture, ScreenshotToAnUnwritablePlaceFails) {
    EXPECT_FALSE(director().saveScreenshot("/nonexistent-folder/x.png"));
}

TEST(ImageCodec, RejectsWhatIsNotAPng) {
    EXPECT_FALSE(Image::decodePng({}).has_value());
    EXPECT_FALSE(Image::decodePng({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}).has_value());
    // A PNG signature followed by garbage.
    EXPECT_FALSE(
        Image::decodePng({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'})
            .has_value());
}

} // namespace
