/*
 * Writes the parts of a move as four-character WXF text and folds typed text to the same form.
 * spell() hands over to spellByFile() when the order is negative, and both end with tail().
 */
#include "Classes/Game/Logic/WxfNotation.h"

#include "Classes/Game/Logic/FullWidth.h"

#include <cctype>

namespace WxfNotation {

namespace {

constexpr char kLetters[] = "KAEHRCP";

char digit(int n) {
    return static_cast<char>('0' + n);
}

std::string tail(const MoveParts::Parts& p) {
    return {p.direction, digit(p.number)};
}

} // namespace

std::string spellByFile(const MoveParts::Parts& p) {
    return std::string{kLetters[p.kind], digit(p.file)} + tail(p);
}

std::string spell(const MoveParts::Parts& p) {
    if (p.order < 0) return spellByFile(p);
    const char marker = p.count == 2 ? (p.order == 0 ? '+' : '-') : digit(p.order + 1);
    // The file digit replaces the letter, so the length stays four: order 0 of 2 on file 7 starts
    // "+7".
    return std::string{marker, p.withFile ? digit(p.file) : kLetters[p.kind]} + tail(p);
}

std::string normalize(std::string_view text) {
    std::string out;
    for (const char raw : FullWidth::fold(text)) {
        if (std::isspace(static_cast<unsigned char>(raw))) continue;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == '=') c = '.';
        if (c == 'N') c = 'H';
        if (c == 'B') c = 'E';
        out += c;
    }
    const bool letterFirst =
        out.size() == 4 && std::string_view("RHCP").find(out[0]) != std::string_view::npos;
    // Typed "c+.4" is "C+.4" here and leaves as "+C.4"; "C2.5" has a digit second and stays.
    if (letterFirst && (out[1] == '+' || out[1] == '-')) std::swap(out[0], out[1]);
    return out;
}

} // namespace WxfNotation
