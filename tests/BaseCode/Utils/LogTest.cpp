/*
 * Checks how a source path is cut to its file name, how the clock text is shaped and how a log
 * line is laid out. The log test points Log at a temporary file, writes one line directly and one
 * through the macro, then sets an empty path before it reads the file back.
 */
#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"

#include <gtest/gtest.h>

#include "BaseCode/Utils/Regex.h"
#include <cstdio>
#include <fstream>
#include <sstream>

TEST(Utils, FileNameIsTheTextAfterTheLastSlashOrBackslash) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\src\\Game\\GameRule.cpp", "GameRule.cpp"},
        {"/home/dev/Classes/GameRule.cpp", "GameRule.cpp"},
        {"a\\", ""},
        {"a/", ""},
        {"", ""},
        {"GameRule.cpp", "GameRule.cpp"},
        {"x\\y/z.cpp", "z.cpp"},
        {"x/y\\z.cpp", "z.cpp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::fileName(c.path), c.expected) << c.path;
}

TEST(Utils, SystimeHasBracketedDayMonthYearAndDashedClock) {
    EXPECT_TRUE(std::regex_match(Utils::systime(), std::regex(R"(\[\d{2}-\d{2}-\d{4} \d{2}-\d{2}-\d{2}\])")));
}

TEST(Log, LinesGoToTheChosenFileInTheLogFormat) {
    const std::string path = ::testing::TempDir() + "quorlin_log_test.txt";
    // Lines left by an earlier run must not be read as this run's first two.
    std::remove(path.c_str());
    ASSERT_TRUE(Log::setFile(path));
    Log::write("C:\\src\\Rule.cpp", 42, "genMove", "moves %d %s", 44, "ok");
    QLOG("from the macro");
    Log::setFile("");
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // Rule.cpp has 8 characters, so two spaces of padding follow the separating one: three after
    // [INFO].
    EXPECT_TRUE(std::regex_match(
        first, std::regex(R"(\[[0-9: -]+\] \[INFO\]   Rule\.cpp:\(42\):        genMove\(\): moves 44 ok)")))
        << first;
    // Forward-slash source paths give the file's own name, padded to ten columns.
    EXPECT_NE(second.find("[INFO] LogTest.cpp:("), std::string::npos) << second;
    EXPECT_NE(second.find("(): from the macro"), std::string::npos) << second;
}
