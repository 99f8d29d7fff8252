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
    // The text after the last backslash of `path`; empty when there is none.
    static std::string fileName(const std::string& path);
    static std::string num2str(int64_t n);
    // "MM:SS", minutes with at least two digits.
    static std::string num2Time(int64_t seconds);
    // low + lrand48() % (high - low + 1).
    static int random(int low, int high);
    // Pieces of `text` between the matches of `pattern` (ECMAScript); a trailing match adds no piece.
    static std::vector<std::string> splitByRegex(const std::string& text, const std::string& pattern);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
};
