/*
 * Saves a dark-chess game as text and rebuilds it by replaying it. Writing takes the start
 * position, the kinds dealt to its face-down pieces and the plies from the game. Reading checks
 * these in the same order, since each part needs the one before: the start tells which cells await
 * a letter, and the moves can only be played once the deal is known. A failure at any stage sets
 * the reason and returns before the caller's game is touched.
 */
#include "Classes/Game/Logic/DarkRecord.h"

#include <vector>

namespace {

constexpr std::string_view kHeader = "quorlin-dark 1";
constexpr size_t kMaxText = 64 * 1024;

// The text after "<key> " on a line, or false when the line has another key.
bool field(std::string_view line, std::string_view key, std::string_view& value) {
    // A longer word that begins with the key fails the space test below: "starting" leaves "ing".
    // A bare key passes with an empty value, which is what write() produces for "moves" when no
    // ply has been played.
    if (line.substr(0, key.size()) != key) return false;
    value = line.substr(key.size());
    if (value.empty()) return true;
    if (value[0] != ' ') return false;
    value.remove_prefix(1);
    return true;
}

} // namespace

std::string DarkRecord::write(const DarkGame& game) {
    const DarkPosition& start = game.startPosition();
    std::string deal;
    // The deal holds kinds without sides, so the side, and with it the letter's case, comes from
    // the start position.
    for (int cell = 0; cell < 90; ++cell)
        if (game.startDeal().kindAt(cell) >= 0)
            deal += DarkPosition::letterOf(
                DarkPosition::code(DarkPosition::sideOf(start.at(cell)), game.startDeal().kindAt(cell)));
    std::string text(kHeader);
    text.append("\nstart ").append(start.writeFEN()).append("\ndeal ").append(deal).append("\nmoves");
    for (size_t i = 0; i < game.plies().size(); ++i)
        text.append(" ").append(game.plyText(i));
    text.append("\n");
    return text;
}

bool DarkRecord::read(std::string_view text, DarkGame& game, std::string& error) {
    if (text.size() > kMaxText) {
        error = "longer than " + std::to_string(kMaxText) + " characters";
        return false;
    }
    std::vector<std::string_view> lines;
    // A final newline adds no empty line, because the loop ends once `at` reaches the size; a
    // carriage return is dropped so that CRLF text reads the same.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    std::string_view startText, dealText, movesText;
    if (lines.size() < 4 || lines[0] != kHeader || !field(lines[1], "start", startText) ||
        !field(lines[2], "deal", dealText) || !field(lines[3], "moves", movesText)) {
        error = "not a saved dark-chess game (the lines quorlin-dark 1, start, deal, moves)";
        return false;
    }
    for (size_t i = 4; i < lines.size(); ++i)
        if (!lines[i].empty()) {
            error = "text after the moves line";
            return false;
        }
    DarkPosition start;
    if (!start.readFEN(startText, error)) {
        error = "start: " + error;
        return false;
    }
    DarkDeal deal;
    size_t next = 0;
    for (int cell = 0; cell < 90; ++cell) {
        const int p = start.at(cell);
        // The test for an empty cell is needed: code 0 gives kind (0 - 1) & 7 = 7, which equals
        // kHidden.
        if (!p || DarkPosition::kindOf(p) != DarkPosition::kHidden) continue;
        if (next >= dealText.size()) {
            error = "deal: fewer letters than face-down pieces";
            return false;
        }
        const char c = dealText[next++];
        int kind = -1;
        // Starts at 1 because a general is never face down. Letters are compared for this piece's
        // side only, so a red letter on a black piece finds no kind.
        for (int k = 1; k < DarkPosition::kKinds; ++k)
            if (DarkPosition::letterOf(DarkPosition::code(DarkPosition::sideOf(p), k)) == c) kind = k;
        if (kind < 0) {
            error = std::string("deal: '") + c + "' is no piece of the face-down piece's side";
            return false;
        }
        deal.set(cell, kind);
    }
    if (next != dealText.size()) {
        error = "deal: more letters than face-down pieces";
        return false;
    }
    DarkGame read;
    if (!read.setUp(start, deal)) {
        error = "deal: the pieces do not match the ones still face down";
        return false;
    }
    for (size_t at = 0; at < movesText.size();) {
        size_t end = movesText.find(' ', at);
        if (end == std::string_view::npos) end = movesText.size();
        const std::string_view word = movesText.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        DarkPosition::Move m;
        DarkPosition::Outcome told;
        // Only the two points are passed to play(); what turned up is then compared with the text.
        if (!DarkPosition::parseMoveText(word, m, told) || !read.play(m.from, m.to)) {
            error = "moves: '" + std::string(word) + "' is not a legal move here";
            return false;
        }
        const DarkPosition::Outcome done = read.plies().back().outcome;
        // Both parts must agree, a missing one counting as -1, so leaving out "=A" for a piece
        // that turned is refused.
        if (told.turned != done.turned || told.uncovered != done.uncovered) {
            error = "moves: '" + std::string(word) + "' does not match the deal";
            return false;
        }
    }
    game = std::move(read);
    return true;
}
