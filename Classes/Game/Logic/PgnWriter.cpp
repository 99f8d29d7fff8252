/*
 * Replays the record's moves on a FastBoard to turn them into words, then writes the tags, a blank
 * line and the wrapped words. The replay comes first because the PlyCount tag needs the number of
 * moves really written. A start position that does not load still gives a text, with no moves and
 * PlyCount 0.
 */
#include "Classes/Game/Logic/PgnWriter.h"

#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"

namespace PgnWriter {

namespace {

constexpr size_t kLineWidth = 79;

// Quotes and backslashes get a backslash before them; line breaks become spaces, so that a tag
// stays on one line.
std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return out + "\"";
}

void tagLine(std::string& out, const std::string& name, const std::string& value) {
    out += "[" + name + " " + quoted(value) + "]\n";
}

// The move words: numbers, moves and the result, in lines of at most kLineWidth.
void appendWords(std::string& out, const std::vector<std::string>& words) {
    size_t column = 0;
    for (const auto& w : words) {
        // The 1 is the space before the word: at column 75 a word of 4 would reach 80, so it
        // starts a new line. A word longer than the limit is not split.
        if (column > 0 && column + 1 + w.size() > kLineWidth) {
            out += '\n';
            column = 0;
        }
        if (column > 0) {
            out += ' ';
            ++column;
        }
        out += w;
        column += w.size();
    }
    out += '\n';
}

} // namespace

std::string write(const GameRecord& record, MoveForm form) {
    std::vector<std::string> words;
    size_t plies = 0;
    FastBoard board;
    if (board.load(record.startFen())) {
        int number = 1;
        // Kept as one word so that wrapping cannot part it. Black's first move then raises the
        // number, and red's next move gets "2.".
        if (board.sideToMove() == 1 && !record.moves.empty()) words.push_back("1. ...");
        for (const auto& text : record.moves) {
            FastBoard::Move m;
            std::string error;
            if (!MoveNotation::readCoordinates(board, text, m, error)) break;
            // The number and the move's text are taken from the board before the move, so make
            // comes last.
            if (board.sideToMove() == 0) words.push_back(std::to_string(number) + ".");
            words.push_back(form == MoveForm::Wxf ? MoveNotation::write(board, m, MoveNotation::Style::Wxf)
                                                  : Notation::moveText(m.from, m.to));
            if (board.sideToMove() == 1) ++number;
            board.make(m);
            ++plies;
        }
    }
    words.push_back(record.result);

    std::string out;
    tagLine(out, "Game", "Chinese Chess");
    const char* roster[] = {"Event", "Date", "Red", "Black"};
    const char* unknown[] = {"?", "????.??.??", "?", "?"};
    for (int i = 0; i < 4; ++i) {
        const std::string value = record.tag(roster[i]);
        tagLine(out, roster[i], value.empty() ? unknown[i] : value);
    }
    tagLine(out, "Result", record.result);
    if (!record.fen.empty() && record.fen != Notation::kStartFEN) tagLine(out, "FEN", record.fen);
    if (form == MoveForm::Wxf) tagLine(out, "Format", "WXF");
    tagLine(out, "PlyCount", std::to_string(plies));
    // The record's own Format and PlyCount are dropped, as they may not fit the form and the moves
    // written here.
    for (const auto& t : record.tags) {
        bool written = t.name == "Format" || t.name == "PlyCount";
        for (const char* r : roster)
            written = written || t.name == r;
        if (!written) tagLine(out, t.name, t.value);
    }
    out += '\n';
    appendWords(out, words);
    return out;
}

} // namespace PgnWriter
