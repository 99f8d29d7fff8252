/*
 * Turns moves into text and text back into moves by comparison, not by parsing: reading spells out
 * the legal moves of the position and looks for the one whose text equals the input. Both
 * directions build on the parts MoveParts works out, and the style only picks which speller and
 * normalizer run. Coordinate texts skip the spelling and are matched by their two cells.
 */
#include "Classes/Game/Logic/MoveNotation.h"

#include "Classes/Game/Logic/ChineseNotation.h"
#include "Classes/Game/Logic/MoveParts.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/VietNotation.h"
#include "Classes/Game/Logic/WxfNotation.h"

#include <cctype>

namespace MoveNotation {

namespace {

// Longer than any move in any of the forms.
constexpr size_t kMaxMoveText = 64;

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out.append(text);
    out += '\'';
    return out;
}

std::string spell(const MoveParts::Parts& p, Style style) {
    switch (style) {
    case Style::Chinese:
        return ChineseNotation::spell(p);
    case Style::Vietnamese:
        return VietNotation::spell(p);
    case Style::Wxf:
        break;
    }
    return WxfNotation::spell(p);
}

std::string normalize(std::string_view text, Style style) {
    switch (style) {
    case Style::Chinese:
        return ChineseNotation::normalize(text);
    case Style::Vietnamese:
        return VietNotation::normalize(text);
    case Style::Wxf:
        break;
    }
    return WxfNotation::normalize(text);
}

// The one move of `list` whose spelling (by `spellOf`) is `key`; false for none or more.
template <typename SpellOf>
bool findOne(const FastBoard& board, const FastBoard::MoveList& list, const std::string& key, SpellOf spellOf,
             FastBoard::Move& out) {
    // Counts on past the first match, so that a text fitting two moves is refused rather than
    // settled by generation order; `out` then holds the first of them although the result is
    // false.
    int found = 0;
    for (int i = 0; i < list.size; ++i) {
        MoveParts::Parts p;
        if (!MoveParts::describe(board, list.moves[i], p) || spellOf(p) != key) continue;
        if (++found == 1) out = list.moves[i];
    }
    return found == 1;
}

} // namespace

std::string write(const FastBoard& board, const FastBoard::Move& move, Style style) {
    MoveParts::Parts p;
    // The range check comes first, since describe reads the board at `from` without one.
    if (move.from > 89 || move.to > 89 || !MoveParts::describe(board, move, p)) return {};
    return spell(p, style);
}

bool read(FastBoard& board, std::string_view text, Style style, FastBoard::Move& out, std::string& error) {
    if (text.size() > kMaxMoveText) {
        error = "a move text of " + std::to_string(text.size()) + " characters";
        return false;
    }
    const std::string key = normalize(text, style);
    if (key.empty()) {
        error = quote(text) + " is not written as a move";
        return false;
    }
    FastBoard::MoveList list;
    board.legalMoves(list);
    // The spelling goes through the same normalizer as the input, so both sides of the comparison
    // are in one form.
    const auto canonical = [style](const MoveParts::Parts& p) { return normalize(spell(p, style), style); };
    if (findOne(board, list, key, canonical, out)) return true;
    // Reached when the first pass found no match or several. This spelling is compared with the
    // key as it is, without normalizing.
    if (style == Style::Wxf && findOne(board, list, key, WxfNotation::spellByFile, out)) return true;
    error = "no legal move is written " + quote(text);
    return false;
}

bool readCoordinates(FastBoard& board, std::string_view text, FastBoard::Move& out, std::string& error) {
    std::string plain;
    // Dashes are dropped wherever they stand and letters lowered: "H2-E2" becomes "h2e2".
    for (const char c : text)
        if (c != '-') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int from = 0, to = 0;
    if (text.size() > kMaxMoveText || !Notation::parseMoveText(plain, from, to)) {
        error = quote(text) + " is not a coordinate move";
        return false;
    }
    FastBoard::MoveList list;
    board.legalMoves(list);
    for (int i = 0; i < list.size; ++i)
        if (list.moves[i].from == from && list.moves[i].to == to) {
            out = list.moves[i];
            return true;
        }
    error = quote(text) + " is not a legal move";
    return false;
}

} // namespace MoveNotation
