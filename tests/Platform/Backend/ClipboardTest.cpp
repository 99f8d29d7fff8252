// The clipboard of the video back ends: text put there is read back (UTF-8 kept), an
// empty clipboard reads as "", and the null back end keeps its text for the run.
#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Backend/SDL/SdlVideo.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

void expectRoundTrips(VideoBackend& video) {
    const char* texts[] = {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r",
                           "[Game \"Chinese Chess\"]\n\n1. C2.5 H8+7 *\n", "1. 炮二平五 馬８進７ Pháo"};
    for (const char* text : texts) {
        EXPECT_TRUE(video.setClipboardText(text)) << video.name();
        EXPECT_EQ(video.clipboardText(), text) << video.name();
    }
    EXPECT_TRUE(video.setClipboardText(""));
    EXPECT_EQ(video.clipboardText(), "");
}

TEST(Clipboard, TheNullBackEndKeepsTheTextInMemory) {
    NullVideo video;
    EXPECT_EQ(video.clipboardText(), "");
    expectRoundTrips(video);
}

// Needs a display (under X, for example xvfb-run); skipped without one.
TEST(Clipboard, TheSdlBackEndUsesTheDesktopsClipboard) {
    std::string why;
    auto video = SdlVideo::open("Quorlin", {72, 128}, why);
    if (!video) GTEST_SKIP() << "no window here: " << why;
    expectRoundTrips(*video);
}

} // namespace
