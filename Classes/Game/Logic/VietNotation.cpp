/*
 * Writes the parts of a move as Vietnamese notation and brings typed text to one comparable form.
 * spell() joins the piece letter, its file or its place among like pieces, the direction sign and
 * a number; normalize() works on characters alone and does not check that the text is a move.
 */
#include "Classes/Game/Logic/VietNotation.h"

#include "Classes/Game/Logic/FullWidth.h"

#include <cctype>

namespace VietNotation {

namespace {

constexpr const char* kLetters[7] = {"Tg", "S", "T", "M", "X", "P", "B"};

char digit(int n) {
    return static_cast<char>('0' + n);
}

char sign(char direction) {
    return direction == '+' ? '.' : (direction == '-' ? '/' : '-');
}

// Of three pieces, order 1 gives "g"; of four, order 1 on file 3 gives "23".
std::string place(const MoveParts::Parts& p) {
    char marker;
    if (p.count == 2)
        marker = p.order == 0 ? 't' : 's';
    else if (p.count == 3)
        marker = p.order == 0 ? 't' : (p.order == 1 ? 'g' : 's');
    else
        marker = digit(p.order + 1);
    std::string out(1, marker);
    // Four or five pawns on a file are numbered; the file follows so that the number
    // cannot be read as one.
    if (p.withFile || p.count > 3) out += digit(p.file);
    return out;
}

} // namespace

std::string spell(const MoveParts::Parts& p) {
    std::string out = kLetters[p.kind];
    out += p.order < 0 ? std::string(1, digit(p.file)) : place(p);
    out += sign(p.direction);
    out += digit(p.number);
    return out;
}

// spell() keeps its capitals, so its text has to pass through here too before the two can be
// compared.
std::string normalize(std::string_view text) {
    std::string out;
    for (const char c : FullWidth::fold(text))
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The text grows by one letter: "K5.1" becomes "tg5.1".
    if (!out.empty() && out[0] == 'k') out = "tg" + out.substr(1);
    if (!out.empty() && out[0] == 'c') out[0] = 'b';
    return out;
}

} // namespace VietNotation
