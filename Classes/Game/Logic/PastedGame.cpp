/*
 * Trims the pasted text and tells by its shape whether it is a lone FEN or a game record. A FEN is
 * wrapped as a record with a single tag, so that both kinds end in PgnReader and their positions
 * pass the same checks.
 */
#include "Classes/Game/Logic/PastedGame.h"

#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/PgnReader.h"

#include <algorithm>

namespace PastedGame {

bool read(std::string_view text, GameRecord& out, std::string& error) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string_view trimmed =
        first == std::string_view::npos ? "" : text.substr(first, last - first + 1);
    if (trimmed.empty()) {
        error = "there is nothing to read";
        return false;
    }
    // Nine '/' on one line: a FEN, read with the checks of a record's FEN tag.
    if (trimmed.find('\n') == std::string_view::npos &&
        std::count(trimmed.begin(), trimmed.end(), '/') == 9) {
        Notation::FenBoard parsed;
        if (!Notation::parseFEN(trimmed, parsed, error)) {
            error = "bad FEN: " + error;
            return false;
        }
        // Written anew from the parsed board, so further fields of the pasted line do not reach
        // the tag.
        const std::string record = "[FEN \"" + Notation::writeFEN(parsed.board, parsed.side) + "\"]\n";
        if (!PgnReader::read(record, out, error)) {
            error = error.substr(error.find(": ") + 2); // no line numbers for one line
            return false;
        }
        return true;
    }
    return PgnReader::read(trimmed, out, error);
}

} // namespace PastedGame
