/*
 * Checks and rewrites the text that reaches the engine drivers, and prints the answers. Both
 * readers return false on bad input: normalizeFen gives the reason in `error`, while parseInt just
 * leaves `value` as it was. The printer holds one lock shared by all its callers, so threads may
 * answer at the same time.
 */
#include "tools/quorlin-tool/UciText.h"

#include "BaseCode/Utils/Utils.h"

#include <climits>
#include <cstdlib>
#include <iostream>
#include <mutex>

namespace tool {

bool normalizeFen(const std::string& fen, std::string& out, std::string& error) {
    const size_t space = fen.find(' ');
    const std::string board = fen.substr(0, space);
    std::string side = space == std::string::npos ? "w" : fen.substr(space + 1);
    // Later fields are dropped: "w - - 0 1" gives "w".
    side = side.substr(0, side.find(' '));
    if (side != "w" && side != "r" && side != "b") {
        error = "unknown side to move '" + Utils::shortened(side) + "'";
        return false;
    }
    out.clear();
    int ranks = 1;
    int files = 0;
    for (char c : board) {
        if (c == '/') {
            // Leaving with `files` not 9 makes the check after the loop refuse the board.
            if (files != 9) break;
            ++ranks;
            files = 0;
            out += c;
            continue;
        }
        if (c >= '1' && c <= '9') {
            // A digit is a run of empty points: "1c5c1" counts 1+1+5+1+1 = 9.
            files += c - '0';
        } else {
            const char lower = static_cast<char>(c | 0x20);
            const bool upper = c >= 'A' && c <= 'Z';
            const std::string letters = "kaehrcpnb";
            if (letters.find(lower) == std::string::npos || (!upper && (c < 'a' || c > 'z'))) {
                error = std::string("unknown piece letter '") + c + "'";
                return false;
            }
            if (lower == 'n') c = upper ? 'H' : 'h';
            if (lower == 'b') c = upper ? 'E' : 'e';
            ++files;
        }
        out += c;
    }
    if (ranks != 10 || files != 9) {
        error = "the board needs ten ranks of nine points";
        return false;
    }
    out += side == "b" ? " b" : " r";
    return true;
}

void uciLine(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::cout << line << std::endl;
}

bool parseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // "12x" stops at the x and is refused.
    if (*end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace tool
