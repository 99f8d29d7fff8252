// Utils: number and clock texts, random ranges, splitting, replacing and local dates.
#include "BaseCode/Utils/Utils.h"
#include "BaseCode/Utils/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

namespace {

// Gives the date as two-digit day, two-digit month and full year, for example 05-03-2024, the same
// form these tests expect from Utils::saveLocalDate.
std::string dateText(const std::tm& t) {
    char buf[32];
    std::strftime(buf, sizeof buf, "%d-%m-%Y", &t);
    return buf;
}

// Moves the current instant by whole steps of 86400 seconds and only then converts to local time,
// so borrowing across months and years is left to localtime_r. A negative count gives a past day.
std::tm todayShifted(int days) {
    std::time_t now = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

} // namespace

TEST(Utils, Num2Str) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // INT64_MIN is here because it has no positive counterpart in 64 bits: a conversion that
    // negates first and then prints digits would overflow on it.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {-42, "-42"},
                          {1234567, "1234567"},
                          {INT64_MAX, "9223372036854775807"},
                          {INT64_MIN, "-9223372036854775808"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::num2str(c.n), c.text);
}

TEST(Utils, Num2Time) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Minutes are never carried into hours: 7200 seconds give 120:00, and 6001 = 100 * 60 + 1
    // gives 100:01. Negative time is shown as 00:00.
    const Case cases[] = {{0, "00:00"},    {59, "00:59"},    {60, "01:00"},    {65, "01:05"}, {600, "10:00"},
                          {3599, "59:59"}, {7200, "120:00"}, {6001, "100:01"}, {-5, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::num2Time(c.seconds), c.text) << c.seconds;
}

TEST(Utils, RandomStaysInTheClosedRange) {
    // A fixed seed makes every draw repeatable, so the check that all values turn up cannot fail
    // by chance.
    srand48(12345);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(Utils::random(3, 3), 3);
    std::set<int> seen;
    // The range -2..4 holds 4 - (-2) + 1 = 7 values, and the set must end with all of them.
    for (int i = 0; i < 2000; ++i) {
        const int r = Utils::random(-2, 4);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 4);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 7u); // both ends are reachable
    // Reversed bounds give back the first argument.
    EXPECT_EQ(Utils::random(5, 1), 5);
    // This span is 2^32 values, more than a 32-bit int can hold, so the call exercises the width
    // of the span arithmetic.
    const int wide = Utils::random(INT32_MIN, INT32_MAX);
    EXPECT_GE(wide, INT32_MIN);
}

TEST(Utils, RandomIsLowPlusLrand48ModuloTheSpan) {
    srand48(99);
    std::vector<long> raw;
    for (int i = 0; i < 20; ++i)
        raw.push_back(lrand48());
    // Seeding again replays the sequence recorded above. The match also needs each Utils::random
    // call to take exactly one lrand48 value. For 10..16 the span is 7, so a raw value of 23 gives
    // 10 + 23 % 7 = 12.
    srand48(99);
    for (long r : raw)
        EXPECT_EQ(Utils::random(10, 16), 10 + r % 7);
}

TEST(Utils, SplitByRegex) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* pattern;
        V pieces;
    };
    // In the pattern "[/ s,]+" the letter s is itself a delimiter, and a run of delimiters counts
    // as one match: " s," between 9 and r leaves no empty pieces, unlike "//" with the pattern
    // "/".
    const Case cases[] = {
        {"a/b/c", "/", V{"a", "b", "c"}},
        {"a//b", "/", V{"a", "", "b"}}, // two delimiters in a row
        {"/a/b", "/", V{"", "a", "b"}}, // leading empty piece stays
        {"a/b/", "/", V{"a", "b"}},     // a trailing match adds nothing
        {"abc", "/", V{"abc"}},
        {"4k4/9 s,r", "[/ s,]+", V{"4k4", "9", "r"}},
        {"x12y345z", "[0-9]+", V{"x", "y", "z"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::splitByRegex(c.text, c.pattern), c.pieces) << c.text;
}

TEST(Utils, SplitByAnInvalidPatternGivesNothing) {
    Log::setMuted(true);
    // A lone "(" opens a group that never closes, so the pattern does not compile. The caller gets
    // an empty list, not an exception and not the whole text.
    EXPECT_TRUE(Utils::splitByRegex("a(b", "(").empty());
    Log::setMuted(false);
}

TEST(Utils, ReplaceAll) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // The first case turns the two characters backslash and n into a real line break. In "aaaa"
    // the matches of "aa" do not overlap: they start at 0 and 2, hence "bb".
    const Case cases[] = {
        {"a\\nb\\nc", "\\n", "\n", "a\nb\nc"},
        {"aaa", "a", "aa", "aaaaaa"}, // inserted text is not searched again
        {"aaaa", "aa", "b", "bb"},
        {"abc", "", "x", "abc"}, // empty pattern changes nothing
        {"abc", "d", "x", "abc"},
        {"abcabc", "abc", "", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        Utils::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(Utils, SaveLocalDateIsTodayInDayMonthYear) {
    std::string date;
    std::string expected;
    // At most three rounds, so a real mismatch leaves the loop and fails below.
    int tries = 0;
    do { // read again when midnight passes between the two reads
        expected = dateText(todayShifted(0));
        date = Utils::saveLocalDate();
    } while (date != expected && ++tries < 3);
    EXPECT_EQ(date, expected);
    // The length is asserted first because the next lines index into the text.
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[2], '-');
    EXPECT_EQ(date[5], '-');
}

// The result is 1 for a date before today, 0 for today and -1 for a date still to come.
TEST(Utils, CompareLocalDate) {
    Log::setMuted(true);
    EXPECT_EQ(Utils::compareLocalDate(""), 1);
    EXPECT_EQ(Utils::compareLocalDate(Utils::saveLocalDate()), 0);
    EXPECT_EQ(Utils::compareLocalDate(dateText(todayShifted(-1))), 1);
    EXPECT_EQ(Utils::compareLocalDate(dateText(todayShifted(1))), -1);
    // Shifts of 400 and 40 days are sure to cross a year and a month, where comparing day numbers
    // alone could give the wrong sign.
    EXPECT_EQ(Utils::compareLocalDate(dateText(todayShifted(-400))), 1);
    EXPECT_EQ(Utils::compareLocalDate(dateText(todayShifted(40))), -1);
    // The year decides before the month, the month before the day.
    const std::tm now = todayShifted(0);
    char buf[32];
    // tm_year counts from 1900. The first of January next year has the lowest day and month and is
    // still later than today; 31 December of last year, below, has the highest and is still
    // earlier.
    std::snprintf(buf, sizeof buf, "01-01-%04d", now.tm_year + 1900 + 1);
    EXPECT_EQ(Utils::compareLocalDate(buf), -1);
    std::snprintf(buf, sizeof buf, "31-12-%04d", now.tm_year + 1900 - 1);
    EXPECT_EQ(Utils::compareLocalDate(buf), 1);
    // Unreadable text counts like an empty date.
    for (const char* bad : {"1-2-2020", "ab-cd-efgh", "12-12", "x"})
        EXPECT_EQ(Utils::compareLocalDate(bad), 1) << bad;
    Log::setMuted(false);
}

TEST(Utils, ShortenedKeepsShortTextAndCutsLongTextAtACharacter) {
    // Without a second argument the limit is 64 bytes: 64 pass unchanged, 65 are cut. The number
    // in brackets is the length of the whole text, not of the part removed.
    EXPECT_EQ(Utils::shortened("tap btnPlay"), "tap btnPlay");
    EXPECT_EQ(Utils::shortened(std::string(64, 'a')), std::string(64, 'a'));
    EXPECT_EQ(Utils::shortened(std::string(65, 'a')), std::string(64, 'a') + "... (65 bytes)");
    EXPECT_EQ(Utils::shortened(std::string(10'000'000, 'n'), 8), "nnnnnnnn... (10000000 bytes)");
    // "ờ" is three bytes: a cut inside it goes back to its start.
    EXPECT_EQ(Utils::shortened("abcờxyz", 4), "abc... (9 bytes)");
    // The text is 3 + 3 + 3 = 9 bytes. A limit of 6 ends exactly after the accented letter and
    // keeps it, while 4 falls inside it and goes back to 3.
    EXPECT_EQ(Utils::shortened("abcờxyz", 6), "abcờ... (9 bytes)");
}
