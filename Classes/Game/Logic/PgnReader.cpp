/*
 * Reads the first game of a text into a GameRecord. Both entry points go through readWith, which
 * folds the text and runs one Reader over it in a single pass: tags fill the record, the first
 * move word sets up the board, and each move is matched against the legal moves of the position
 * reached so far and then played. The FEN tag must therefore come before the moves. The caller's
 * record is assigned only when the whole run succeeds.
 */
#include "Classes/Game/Logic/PgnReader.h"

#include "Classes/Game/Logic/FullWidth.h"
#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"

#include <cctype>

namespace PgnReader {

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isResult(std::string_view word) {
    return word == GameRecord::kRedWins || word == GameRecord::kBlackWins || word == GameRecord::kDraw ||
           word == GameRecord::kUnfinished;
}

// The word without a leading move number ("12." "12...") and trailing "!" and "?".
std::string_view moveOfWord(std::string_view word) {
    // A word of dots alone, such as "...", holds no move.
    if (word.find_first_not_of('.') == std::string_view::npos) return {};
    size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits])))
        ++digits;
    size_t dots = digits;
    while (dots < word.size() && word[dots] == '.')
        ++dots;
    // Both digits and dots are needed for a move number: "12.C2.5" becomes "C2.5", while "C2.5"
    // itself stays whole.
    if (digits > 0 && dots > digits) word.remove_prefix(dots);
    // A black move after a number may be written "1...": what is left of the dots goes.
    while (!word.empty() && word.front() == '.' && digits > 0)
        word.remove_prefix(1);
    while (!word.empty() && (word.back() == '!' || word.back() == '?'))
        word.remove_suffix(1);
    return word;
}

// Asks only for the shape, not for a legal move, so an illegal "a0a9" still goes to the coordinate
// reader and gets its error text.
bool looksLikeCoordinates(std::string_view word) {
    std::string plain;
    for (const char c : word)
        if (c != '-') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int from = 0, to = 0;
    return Notation::parseMoveText(plain, from, to);
}

// Holds a view of the text and references to the record and the error, so all three must outlive
// it. `moving_` turns true when the board is set up and closes the tag section; from then on
// `board_` is the position after the moves recorded so far.
class Reader {
public:
    Reader(std::string_view text, GameRecord& record, std::string& error, bool tagsOnly)
        : s_(text), record_(record), error_(error), tagsOnly_(tagsOnly) {}

    bool run();

private:
    bool fail(const std::string& reason) {
        error_ = "line " + std::to_string(line_) + ": " + reason;
        return false;
    }
    // Gives '\0' at the end of the text, so callers can compare it with a delimiter without a
    // bounds check.
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    // Needs `pos_` inside the text, which it does not check. Going through here keeps `line_`
    // right for error messages.
    void advance() {
        if (s_[pos_] == '\n') ++line_;
        ++pos_;
    }
    // Skips to just after `close`, or to the end; nested `open`s are skipped whole.
    void skipGroup(char open, char close);
    bool readTag();
    bool startBoard();
    bool readMove(std::string_view word);
    // Reads the word as a WXF move when it is one, and says nothing when it is not.
    bool tryMove(std::string_view word);

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
    GameRecord& record_;
    std::string& error_;
    FastBoard board_;
    bool moving_ = false;
    bool vietnamese_ = false;
    const bool tagsOnly_;
};

void Reader::skipGroup(char open, char close) {
    int depth = 0;
    while (pos_ < s_.size()) {
        const char c = peek();
        advance();
        // A brace comment inside a variation is skipped on its own, so a ')' written in it does
        // not close the variation. Stepping back leaves `line_` correct, because the character is
        // '{' and not a newline.
        if (c == '{' && open != '{') {
            --pos_;
            skipGroup('{', '}');
            continue;
        }
        if (c == open) ++depth;
        // In "(a (b) c)" the depth goes 1, 2, 1, 0, and reading resumes after the last ')'.
        if (c == close && --depth == 0) return;
    }
}

bool Reader::readTag() {
    advance(); // '['
    std::string name;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_')) {
        name += peek();
        advance();
    }
    while (pos_ < s_.size() && isBlank(peek()) && peek() != '\n')
        advance();
    if (name.empty() || peek() != '"') return fail("a tag needs a name and a quoted value");
    advance();
    std::string value;
    while (pos_ < s_.size() && peek() != '"' && peek() != '\n') {
        // Steps over a backslash so that the next character, even a quote, is taken as text.
        // Before a newline the backslash is kept, and the value is then reported as not closed.
        if (peek() == '\\' && pos_ + 1 < s_.size() && s_[pos_ + 1] != '\n') advance();
        value += peek();
        advance();
    }
    if (peek() != '"') return fail("the value of tag " + name + " is not closed");
    advance();
    while (pos_ < s_.size() && isBlank(peek()) && peek() != '\n')
        advance();
    if (peek() != ']') return fail("tag " + name + " is not closed with ']'");
    advance();
    if (name == "FEN") {
        record_.fen = value;
    } else if (name == "Result") {
        // Other values are passed over without an error. A result word after the moves replaces
        // this one.
        if (isResult(value)) record_.result = value;
    } else if (name != "Game") {
        if (name == "Format") {
            std::string lower;
            for (const char c : value)
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Decides only which notation readMove tries first; the other one is still tried.
            vietnamese_ = lower == "vietnamese";
        }
        record_.setTag(name, value);
    }
    return true;
}

bool Reader::startBoard() {
    moving_ = true;
    if (record_.fen.empty()) return board_.load(Notation::kStartFEN);
    Notation::FenBoard parsed;
    std::string reason;
    if (!Notation::parseFEN(record_.fen, parsed, reason)) return fail("bad FEN: " + reason);
    // Writing the parsed position again gives it one spelling, so the standard start is recognized
    // below whether its side was given as "w", "r" or not at all, and is stored as an empty FEN.
    const std::string fen = Notation::writeFEN(parsed.board, parsed.side);
    if (!board_.load(fen)) return fail("bad FEN: a side has no king or too many pieces of a kind");
    if (board_.kingCell(0) < 0 || board_.kingCell(1) < 0)
        return fail("bad FEN: a king stands outside its palace");
    // In such a position the side to move could take the king at once.
    if (board_.inCheck(1 - board_.sideToMove())) return fail("bad FEN: the side not to move is in check");
    record_.fen = fen == Notation::kStartFEN ? std::string() : fen;
    return true;
}

bool Reader::readMove(std::string_view word) {
    const size_t ply = record_.moves.size();
    // Plies count from 0, so ply 3 is in move 2. The side comes from the board, since a FEN may
    // let black begin.
    const std::string where =
        "move " + std::to_string(ply / 2 + 1) + (board_.sideToMove() == 0 ? " (red)" : " (black)");
    if (ply >= kMaxMoves) return fail("more than " + std::to_string(kMaxMoves) + " moves");
    FastBoard::Move m;
    std::string reason;
    bool ascii = true;
    for (const char c : word)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    bool ok;
    // A single byte of 0x80 or above sends the word to the Chinese reader, with no second try in
    // another style.
    if (!ascii) {
        ok = MoveNotation::read(board_, word, MoveNotation::Style::Chinese, m, reason);
    } else if (looksLikeCoordinates(word)) {
        ok = MoveNotation::readCoordinates(board_, word, m, reason);
    } else {
        const auto first = vietnamese_ ? MoveNotation::Style::Vietnamese : MoveNotation::Style::Wxf;
        const auto second = vietnamese_ ? MoveNotation::Style::Wxf : MoveNotation::Style::Vietnamese;
        ok = MoveNotation::read(board_, word, first, m, reason);
        // When both styles fail, the error keeps the reason from the first; the second one's is
        // dropped.
        std::string unused;
        if (!ok && MoveNotation::read(board_, word, second, m, unused)) ok = true;
    }
    if (!ok) return fail(where + ": " + reason);
    record_.moves.push_back(Notation::moveText(m.from, m.to));
    // The next word is read against the position after this move, so the board has to follow the
    // record.
    board_.make(m);
    return true;
}

// On false the record and the board are unchanged, so the caller can go on to read the word
// another way.
bool Reader::tryMove(std::string_view word) {
    FastBoard::Move m;
    std::string unused;
    if (record_.moves.size() >= kMaxMoves ||
        !MoveNotation::read(board_, word, MoveNotation::Style::Wxf, m, unused))
        return false;
    record_.moves.push_back(Notation::moveText(m.from, m.to));
    board_.make(m);
    return true;
}

bool Reader::run() {
    // Skips a UTF-8 byte order mark, which would otherwise be read as part of the first word.
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    while (pos_ < s_.size()) {
        const char c = peek();
        if (isBlank(c)) {
            advance();
        } else if (c == '[') {
            // Tags after the moves begin the next game.
            if (moving_) break;
            if (!readTag()) return false;
        } else if (c == '{') {
            skipGroup('{', '}');
        } else if (c == '(') {
            skipGroup('(', ')');
        } else if (c == ';' || (c == '%' && (pos_ == 0 || s_[pos_ - 1] == '\n'))) {
            while (pos_ < s_.size() && peek() != '\n')
                advance();
        } else {
            const size_t start = pos_;
            // A word also ends at a bracket, brace or semicolon, so "C2.5{good}" yields the move
            // and leaves the comment for the next round.
            while (pos_ < s_.size() && !isBlank(peek()) &&
                   std::string_view("{}();[").find(peek()) == std::string_view::npos)
                advance();
            if (pos_ == start) {
                advance(); // a stray ')' or '}'
                continue;
            }
            const std::string_view word = s_.substr(start, pos_ - start);
            // A result ends the game; text after it is not read.
            if (isResult(word)) {
                record_.result = std::string(word);
                break;
            }
            if (word[0] == '$') continue;
            // Leaves before the board is set up, so reading tags alone does not check the FEN.
            if (tagsOnly_) return true;
            const std::string_view move = moveOfWord(word);
            // Has to come before both ways of reading a move, as they search the board's legal
            // moves.
            if (!moving_ && !startBoard()) return false;
            // A pawn named by its place and file moving sideways ("17.8") looks like a
            // move number and a move: as a whole it is taken first.
            if (move.size() < word.size() && word.size() == 4 && tryMove(word)) continue;
            // A number standing alone, such as "12.", leaves an empty move and is passed over.
            if (!move.empty() && !readMove(move)) return false;
        }
    }
    // A record without moves still gets its FEN checked and rewritten here; PastedGame relies on
    // this for a lone FEN.
    if (!moving_ && !tagsOnly_) return startBoard();
    return true;
}

} // namespace

namespace {

bool readWith(std::string_view text, GameRecord& out, std::string& error, bool tagsOnly) {
    if (text.size() > kMaxText) {
        error = "a record of " + std::to_string(text.size()) + " bytes is larger than " +
                std::to_string(kMaxText);
        return false;
    }
    // Kept in a local because the Reader only views the text while it runs.
    const std::string folded = FullWidth::fold(text);
    GameRecord record;
    if (!Reader(folded, record, error, tagsOnly).run()) return false;
    out = std::move(record);
    return true;
}

} // namespace

bool read(std::string_view text, GameRecord& out, std::string& error) {
    return readWith(text, out, error, false);
}

// On success the record has no moves, and its FEN is the tag's value as written.
bool readTags(std::string_view text, GameRecord& out, std::string& error) {
    return readWith(text, out, error, true);
}

} // namespace PgnReader
