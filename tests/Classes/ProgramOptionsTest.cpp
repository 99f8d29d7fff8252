// The game program's options: the back ends each run gets, and what is refused.
#include "Classes/ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

// Checks the defaults and how options override them, then the options that carry values, then the
// words that ask for information.
TEST(ProgramOptions, EachRunGetsItsBackEnds) {
    struct Case {
        std::vector<std::string> args;
        const char* video;
        const char* audio;
    };
    // --headless turns both back ends to null, while --video or --audio changes just its own side:
    // the last row has no picture but keeps sdl sound.
    const Case cases[] = {
        {{}, "sdl", "sdl"}, // a player's run: a window and sound
        {{"--headless", "--script", "-"}, "null", "null"},
        {{"--headless", "--video", "null", "--script", "play.txt"}, "null", "null"},
        {{"--audio", "null"}, "sdl", "null"}, // a window without sound
        {{"--video", "null", "--script", "-"}, "null", "sdl"},
    };
    for (const Case& c : cases) {
        ProgramOptions o;
        std::string error;
        ASSERT_TRUE(o.parse(c.args, error)) << error;
        EXPECT_EQ(o.video, c.video) << testing::PrintToString(c.args);
        EXPECT_EQ(o.audio, c.audio) << testing::PrintToString(c.args);
    }
    ProgramOptions o;
    std::string error;
    // --log takes no value, so the --script after it must still be read as an option.
    ASSERT_TRUE(o.parse({"--data-dir", "/tmp/q", "--log", "--script", "play.txt"}, error));
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_TRUE(o.log);
    EXPECT_EQ(o.script, "play.txt");
    for (const char* word : {"--help", "-h", "--version"}) {
        ProgramOptions asked;
        ASSERT_TRUE(asked.parse({word}, error)) << word;
        // Each word sets its own flag and leaves the other clear.
        EXPECT_EQ(asked.help, std::string(word) != "--version") << word;
        EXPECT_EQ(asked.version, std::string(word) == "--version") << word;
    }
}

TEST(ProgramOptions, BadArgumentsAreRefusedWithAReason) {
    // Among the rows are options without their value, unknown back ends, an empty script name, sdl
    // sound in a headless run, and a headless run with no script.
    const std::vector<std::vector<std::string>> bad{
        {"--video"},
        {"--video", "vulkan"},
        {"--audio", "alsa"},
        {"--data-dir"},
        {"--script", ""},
        {"--frames", "3"},
        {"--headless", "--audio", "sdl", "--script", "-"},
        {"--headless"},
    };
    for (const auto& args : bad) {
        ProgramOptions o;
        std::string error;
        EXPECT_FALSE(o.parse(args, error)) << testing::PrintToString(args);
        EXPECT_FALSE(error.empty()) << testing::PrintToString(args);
    }
}

} // namespace
