/*
 * Stateless helpers for texts, random numbers and local dates. The current time enters through
 * localNow(), so the stamps and the date comparison share the device's time zone. saveLocalDate()
 * writes the layout that compareLocalDate() reads by fixed character positions, so the two must
 * change together.
 */
#include "BaseCode/Utils/Utils.h"

#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Regex.h"

#include <cstdlib>
#include <ctime>

namespace {

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Reads `count` decimal digits of `text` from `pos`; false when any is not a digit.
bool readDigits(const std::string& text, size_t pos, size_t count, int& value) {
    value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string Utils::systime() {
    const std::tm local = localNow();
    char buf[64];
    std::strftime(buf, sizeof buf, "[%d-%m-%Y %H-%M-%S]", &local);
    return buf;
}

std::string Utils::fileName(const std::string& path) {
    const auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string Utils::num2str(int64_t n) {
    return std::to_string(n);
}

// Minutes are not wrapped into hours: 3725 seconds give 3725 / 60 = 62 and 3725 % 60 = 5, so
// "62:05".
std::string Utils::num2Time(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buf;
}

int Utils::random(int low, int high) {
    if (high < low) return low;
    // 64 bits, because high - low + 1 can overflow an int. For 3 to 5 the span is 3, and a draw of
    // 7 gives 3 + 7 % 3 = 4.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    return static_cast<int>(low + static_cast<int64_t>(lrand48()) % span);
}

std::vector<std::string> Utils::splitByRegex(const std::string& text, const std::string& pattern) {
    try {
        const std::regex re(pattern, std::regex::ECMAScript);
        // Index -1 selects the text between matches. The iterator refers to text and re, so the
        // pieces are copied out while both exist.
        std::sregex_token_iterator first(text.begin(), text.end(), re, -1);
        return {first, std::sregex_token_iterator()};
    } catch (const std::exception& e) {
        QLOG("bad pattern '%s': %s", pattern.c_str(), e.what());
        return {};
    }
}

std::string Utils::shortened(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // text[cut] is the first byte dropped. With limit 4 and three ASCII letters before a
    // three-byte character, byte 4 is a continuation byte, so cut returns to 3.
    size_t cut = limit;
    // Back to the start of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Utils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty string is found at every position, so the loop would never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

std::string Utils::saveLocalDate() {
    const std::tm local = localNow();
    char buf[32];
    std::strftime(buf, sizeof buf, "%d-%m-%Y", &local);
    return buf;
}

int Utils::compareLocalDate(const std::string& date) {
    if (date.empty()) return 1;
    int day = 0, month = 0, year = 0;
    if (!readDigits(date, 0, 2, day) || !readDigits(date, 3, 2, month) || !readDigits(date, 6, 4, year)) {
        QLOG("unreadable date '%s'", date.c_str());
        return 1;
    }
    const std::tm now = localNow();
    // Year first, so the first differing field decides: 28 February precedes 5 March of the same
    // year because 2 < 3, whatever the days.
    const int today[3] = {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
    const int given[3] = {year, month, day};
    for (int i = 0; i < 3; ++i) {
        if (given[i] < today[i]) return 1;
        if (given[i] > today[i]) return -1;
    }
    return 0;
}
