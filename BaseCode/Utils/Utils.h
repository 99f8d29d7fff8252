#pragma once
// Static helpers shared across the game: time stamps, number and clock texts,
// random numbers, splitting and replacing text, and the local-date helpers of the
// user record.
#include <cstdint>
#include <string>
#include <vector>

class Utils {
public:
    // Local time as "[%d-%m-%Y %H-%M-%S]".
    static std::string systime();
    // The text after the last slash or backslash of `path`; all of it when it has neither.
    static std::string fileName(const std::string& path);
    static std::string num2str(int64_t n);
    // "MM:SS", minutes with at least two digits. A negative count reads as 0.
    static std::string num2Time(int64_t seconds);
    // low + lrand48() % (high - low + 1); `low` when the range is empty (high < low).
    static int random(int low, int high);
    // Pieces of `text` between the matches of `pattern` (ECMAScript); a leading empty
    // piece stays, a trailing match adds no piece. An invalid pattern gives no pieces.
    static std::vector<std::string> splitByRegex(const std::string& text, const std::string& pattern);
    // `text` as an error message may echo it: at most `limit` bytes (never cutting a
    // UTF-8 character), then "... (N bytes)", so a huge input does not flood the report.
    static std::string shortened(const std::string& text, size_t limit = 64);
    // Replaces every `from` by `to`, left to right, never searching inserted text again.
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    // Today's local date as "%d-%m-%Y".
    static std::string saveLocalDate();
    // 1 when `date` ("%d-%m-%Y") is empty, unreadable or before today, 0 when it is
    // today, -1 when it is after today.
    static int compareLocalDate(const std::string& date);
};
