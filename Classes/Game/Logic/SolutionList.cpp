/*
 * Converts between the text of the solution file and Line values, and tests a Line on a board.
 * parse hands each entry to parseEntry, which checks its form, its number and its count of moves
 * but not whether they are legal. That is left to problem, which needs the FEN. format writes the
 * same form that parse reads.
 */
#include "Classes/Game/Logic/SolutionList.h"

#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/TextScan.h"

#include <sstream>

namespace {

using TextScan::readNumber;
using TextScan::skip;

// One entry line, numbered `number`; the reason when it is malformed.
std::string parseEntry(const std::string& text, int number, SolutionList::Line& line) {
    size_t pos = 0;
    int k = 0;
    // pos is carried from one call to the next, so the parts must be read in the order they stand
    // in the text.
    if (!skip(text, pos, "FEN") || !readNumber(text, pos, 5, k))
        return "expected 'FEN<k> mate in <n>: <moves>'";
    if (k != number) return "expected entry FEN" + std::to_string(number) + ", found FEN" + std::to_string(k);
    if (!skip(text, pos, " mate in ") || !readNumber(text, pos, 2, line.length) || !skip(text, pos, ":"))
        return "expected ' mate in <n>:' after FEN" + std::to_string(k);
    if (line.length < 1 || line.length > SolutionList::kMaxLength)
        return "mate length " + std::to_string(line.length) + " outside 1 to " +
               std::to_string(SolutionList::kMaxLength);
    std::istringstream words(text.substr(pos));
    for (std::string word; words >> word;) {
        SolutionList::Move m;
        if (!Notation::parseMoveText(word, m.from, m.to)) return "'" + word + "' is not a move such as h2e2";
        // Stops at one move over the needed number, which is enough to report "more": a mate in 2
        // needs 3 moves, so at most 4 are kept.
        if (line.moves.size() >= static_cast<size_t>(2 * line.length)) break;
        line.moves.push_back(m);
    }
    const size_t needed = static_cast<size_t>(2 * line.length - 1);
    if (line.moves.size() != needed)
        return "a mate in " + std::to_string(line.length) + " needs " + std::to_string(needed) +
               (needed == 1 ? " move" : " moves") + ", the line has " +
               (line.moves.size() > needed ? std::string("more") : std::to_string(line.moves.size()));
    return {};
}

} // namespace

bool SolutionList::parse(const std::string& text, std::vector<Line>& out, std::string& error) {
    out.clear();
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++lineNumber;
        // getline leaves the '\r' of a Windows line ending, which would make a blank line look
        // like an entry.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw.rfind("//", 0) == 0) continue;
        if (out.size() >= static_cast<size_t>(kMaxEntries)) {
            error = "line " + std::to_string(lineNumber) + ": more than " + std::to_string(kMaxEntries) +
                    " entries";
            out.clear();
            return false;
        }
        Line line;
        // The expected number comes from the entries read so far, so skipped lines do not shift
        // it, and a gap or a repeat is an error.
        const std::string why = parseEntry(raw, static_cast<int>(out.size()) + 1, line);
        if (!why.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            out.clear();
            return false;
        }
        out.push_back(std::move(line));
    }
    if (out.empty()) {
        error = "no entries";
        return false;
    }
    return true;
}

// Each header string must be a single line, as only its start gets the "//". The entries are
// written as they stand, unchecked.
std::string SolutionList::format(const std::vector<Line>& lines, const std::vector<std::string>& header) {
    std::string text;
    for (const auto& h : header)
        text += "// " + h + "\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        text += "FEN" + std::to_string(i + 1) + " mate in " + std::to_string(lines[i].length) + ":";
        for (const auto& m : lines[i].moves) {
            text += ' ';
            text += Notation::moveText(m.from, m.to);
        }
        text += "\n";
    }
    return text;
}

std::string SolutionList::problem(const std::string& fen, const Line& line) {
    FastBoard board;
    if (!board.load(fen)) return "the position '" + fen + "' cannot be read";
    // The length is tested first, so a negative count is never cast; a default Line, of length 0,
    // is refused here.
    if (line.length < 1 || line.moves.size() != static_cast<size_t>(2 * line.length - 1))
        return "a mate in " + std::to_string(line.length) + " needs " + std::to_string(2 * line.length - 1) +
               " moves";
    for (size_t i = 0; i < line.moves.size(); ++i) {
        const Move& want = line.moves[i];
        if (!board.play(want.from, want.to))
            return "move " + std::to_string(i + 1) + " (" + Notation::moveText(want.from, want.to) +
                   ") is not legal in " + board.fen();
        // Before the last move the side to move must still have a reply, else the game ends sooner
        // than the length says.
        if (i + 1 < line.moves.size() && !board.hasLegalMove())
            return "move " + std::to_string(i + 1) + " already ends the game";
    }
    // The number of moves is odd, so the attacker made the last one and it is the defender who
    // must be left without a move, in check or not.
    if (board.hasLegalMove()) return "the last move leaves a legal reply: " + board.fen();
    return {};
}
