/*
 * Spells a move from its parts and reduces notation text to a short key, so that two spellings of
 * one move can be compared as strings. Spelling picks characters by side from the tables. Reading
 * folds full-width forms first, then matches the text against one key table from left to right.
 * Nothing is kept between calls.
 */
#include "Classes/Game/Logic/ChineseNotation.h"

#include "Classes/Game/Logic/FullWidth.h"

#include <cctype>

namespace ChineseNotation {

namespace {

// Kind 0 king ... 6 pawn.
constexpr const char* kPieces[2][7] = {{"帥", "仕", "相", "傌", "俥", "炮", "兵"},
                                       {"將", "士", "象", "馬", "車", "砲", "卒"}};
constexpr const char* kNumerals[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr const char* kDigits[10] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// Every character the reader knows, and the key letter it stands for.
struct KeyChar {
    const char* text;
    char key;
};
// Case carries meaning in the keys: 'R' is the chariot and 'r' the rear place. "炮二平五" becomes
// "C2.5", and "馬８進７" becomes "H8+7".
constexpr KeyChar kKeys[] = {
    {"帥", 'K'}, {"帅", 'K'}, {"將", 'K'}, {"将", 'K'}, {"仕", 'A'}, {"士", 'A'}, {"相", 'E'}, {"象", 'E'},
    {"傌", 'H'}, {"馬", 'H'}, {"马", 'H'}, {"俥", 'R'}, {"車", 'R'}, {"车", 'R'}, {"炮", 'C'}, {"砲", 'C'},
    {"包", 'C'}, {"兵", 'P'}, {"卒", 'P'}, {"進", '+'}, {"进", '+'}, {"退", '-'}, {"平", '.'}, {"前", 'f'},
    {"中", 'm'}, {"後", 'r'}, {"后", 'r'}, {"一", '1'}, {"二", '2'}, {"三", '3'}, {"四", '4'}, {"五", '5'},
    {"六", '6'}, {"七", '7'}, {"八", '8'}, {"九", '9'},
};

std::string number(int side, int n) {
    return n >= 1 && n <= 9 ? (side == 0 ? kNumerals[n] : kDigits[n]) : "?";
}

std::string verb(char direction) {
    return direction == '+' ? "進" : (direction == '-' ? "退" : "平");
}

// With four or more pieces on a file the place is a Chinese numeral for either side: order 1 gives
// "二".
std::string place(const MoveParts::Parts& p) {
    if (p.count == 2) return p.order == 0 ? "前" : "後";
    if (p.count == 3) return p.order == 0 ? "前" : (p.order == 1 ? "中" : "後");
    return kNumerals[p.order + 1 <= 9 ? p.order + 1 : 9];
}

} // namespace

std::string spell(const MoveParts::Parts& p) {
    std::string out;
    // A negative order means that no place word is needed, so piece and file name the mover.
    if (p.order < 0)
        out = std::string(kPieces[p.side][p.kind]) + number(p.side, p.file);
    else
        out = place(p) + (p.withFile ? number(p.side, p.file) : std::string(kPieces[p.side][p.kind]));
    return out + verb(p.direction) + number(p.side, p.number);
}

std::string normalize(std::string_view text) {
    const std::string folded = FullWidth::fold(text);
    const std::string_view s(folded);
    std::string key;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c >= '1' && c <= '9') {
            key += c;
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& k : kKeys) {
            const std::string_view t(k.text);
            // substr shortens at the end of the text, so a cut-off character fails to match.
            if (s.substr(i, t.size()) == t) {
                key += k.key;
                i += t.size();
                known = true;
                break;
            }
        }
        // One unknown character, '0' included, empties the whole key; blank text gives the same
        // empty result.
        if (!known) return {};
    }
    return key;
}

} // namespace ChineseNotation
