#pragma once
// Small steps of the line readers of the set-position files (the list's claim lines, the
// winning lines): each reads at `pos` and moves it past what it read.
#include <string>

namespace TextScan {

// 1 to `maxDigits` decimal digits, not followed by another digit, into `value`.
inline bool readNumber(const std::string& text, size_t& pos, size_t maxDigits, int& value) {
    const size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < maxDigits)
        value = value * 10 + (text[pos++] - '0');
    return pos > start && (pos == text.size() || text[pos] < '0' || text[pos] > '9');
}

// Exactly `word`.
inline bool skip(const std::string& text, size_t& pos, const std::string& word) {
    if (text.compare(pos, word.size(), word) != 0) return false;
    pos += word.size();
    return true;
}

} // namespace TextScan
