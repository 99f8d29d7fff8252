// The game program itself, headless from a fresh data folder: it reaches the lobby,
// the settings switch the language and the lobby shows the other language at once; the
// first start takes the language from the locale and keeps it afterwards.
#include "tests/support/EnvVar.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include "Classes/Engine/User/UserInfo.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Scene/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::EnvVar;
using testsupport::TempDir;

// The locale of one run: LANG as given, the more specific variables unset.
struct Locale {
    explicit Locale(const char* lang)
        : all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang_("LANG", lang) {}
    EnvVar all, messages, lang_;
};

testsupport::ToolResult play(const TempDir& data, const std::string& script) {
    data.write("script.txt", script);
    return testsupport::runTool(
        QUORLIN_GAME_PATH, {"--headless", "--data-dir", data.path(), "--script", data.file("script.txt")});
}

// The stored language of the user record in `data`, or -2 when there is none.
int storedLanguage(const TempDir& data) {
    platform::SettingsStore store(data.file(platform::SettingsStore::kFileName));
    const std::string record = store.getString(UserInfo::kStoreKey, "");
    for (int language : {0, 1})
        if (record.find("\"languageGame\":" + std::to_string(language)) != std::string::npos) return language;
    return -2;
}

std::optional<platform::Image> readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return platform::Image::decodePng(bytes);
}

// Whether two pictures have the same pixels inside the rectangle (pixels, from the top).
bool sameIn(const platform::Image& a, const platform::Image& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) {
                const size_t i = (size_t(y) * a.width() + x) * 4 + c;
                if (a.rgba()[i] != b.rgba()[i]) return false;
            }
    return true;
}

TEST(LobbyProgram, TheSettingsSwitchTheLobbyToTheOtherLanguageAtOnce) {
    Locale english("C");
    TempDir data;
    // Every switch restarts the mode effects, so the same time after a switch to the
    // same language gives the same picture of the three mode controls.
    const std::string afterSwitch = "wait 1.2\n";
    auto switchTo = [&](const char* button, const std::string& shot) {
        return "tap btnSetting\nwait 0.5\nexpect-layer 102\ntap " + std::string(button) + "\n" + afterSwitch +
               "expect-layer 4\nscreenshot " + data.file(shot) + "\n";
    };
    const std::string script = "wait-layer 4\nwait 0.5\nexpect-layer 4\n" +
                               switchTo("btnEnglish", "en1.png") + switchTo("btnVietnamese", "vi.png") +
                               switchTo("btnEnglish", "en2.png") + "quit\n";
    const auto run = play(data, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto en1 = readPng(data.file("en1.png"));
    auto vi = readPng(data.file("vi.png"));
    auto en2 = readPng(data.file("en2.png"));
    ASSERT_TRUE(en1 && vi && en2);
    ASSERT_EQ(en1->width(), 720);
    ASSERT_EQ(en1->height(), 1280);
    // The three mode controls (the logo above them keeps playing, so it is left out).
    const int x0 = 100, y0 = 480, x1 = 620, y1 = 975;
    EXPECT_TRUE(sameIn(*en1, *en2, x0, y0, x1, y1));
    EXPECT_FALSE(sameIn(*en1, *vi, x0, y0, x1, y1));
    EXPECT_EQ(storedLanguage(data), 1);
}

TEST(LobbyProgram, TheFirstStartTakesTheLanguageFromTheLocaleAndKeepsIt) {
    struct Case {
        const char* lang;
        int language;
    };
    const Case cases[] = {{"vi_VN.UTF-8", 0}, {"C", 1}, {"en_US.UTF-8", 1}, {"vi", 1}};
    for (const Case& c : cases) {
        TempDir data;
        {
            Locale locale(c.lang);
            const auto run = play(data, "wait-layer 4\nquit\n");
            ASSERT_EQ(run.exitCode, 0) << c.lang << "\n" << run.err;
        }
        EXPECT_EQ(storedLanguage(data), c.language) << c.lang;
        // A later start on a device in the other language keeps the stored choice.
        Locale other(c.language == 0 ? "C" : "vi_VN.UTF-8");
        const auto again = play(data, "wait-layer 4\nquit\n");
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(storedLanguage(data), c.language) << c.lang;
    }
}

} // namespace
