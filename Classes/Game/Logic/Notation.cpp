/*
 * Converts between cell ids, move text, digit text and FEN text without applying the rules of
 * play, and maps boss and difficulty levels to search settings. Ids count rows up from red's back
 * rank, while FEN ranks and digit texts count down from the far side, so those conversions turn a
 * row into 9 - row. parseMoveText and parseFEN write their results only after the whole text has
 * passed.
 */
#include "Classes/Game/Logic/Notation.h"

#include <algorithm>

namespace Notation {

namespace {

bool isPieceLetter(char c) {
    return c != '\0' && std::string_view("KAEHRCPkaehrcp").find(c) != std::string_view::npos;
}

} // namespace

Letters emptyLetters() {
    Letters board;
    board.fill(kEmpty);
    return board;
}

// Cell 25 is column 7 of row 2 and cell 22 is column 4 of row 2, so 25 to 22 gives "h2e2".
std::string moveText(int from, int to) {
    if (from < 0 || from > 89 || to < 0 || to > 89) return {};
    return {static_cast<char>('a' + from % 9), static_cast<char>('0' + from / 9),
            static_cast<char>('a' + to % 9), static_cast<char>('0' + to / 9)};
}

bool parseMoveText(std::string_view text, int& from, int& to) {
    if (text.size() != 4) return false;
    for (int i = 0; i < 4; i += 2)
        if (text[i] < 'a' || text[i] > 'i' || text[i + 1] < '0' || text[i + 1] > '9') return false;
    from = (text[0] - 'a') + (text[1] - '0') * 9;
    to = (text[2] - 'a') + (text[3] - '0') * 9;
    return true;
}

std::string digitText(int from, int to) {
    if (from < 0 || from > 89 || to < 0 || to > 89) return {};
    return {static_cast<char>('0' + from % 9), static_cast<char>('0' + 9 - from / 9),
            static_cast<char>('0' + to % 9), static_cast<char>('0' + 9 - to / 9)};
}

std::string moveTextOfDigits(std::string_view digits) {
    if (digits.size() != 4) return {};
    for (const char c : digits)
        if (c < '0' || c > '9') return {};
    // A column digit 9 would otherwise give the id of column 0 in the next row.
    if (digits[0] > '8' || digits[2] > '8') return {};
    return moveText((digits[0] - '0') + (9 - (digits[1] - '0')) * 9,
                    (digits[2] - '0') + (9 - (digits[3] - '0')) * 9);
}

std::string writeBoard(const Letters& board) {
    std::string fen;
    for (int row = 9; row >= 0; --row) {
        int empty = 0;
        for (int col = 0; col < 9; ++col) {
            const char c = board[row * 9 + col];
            if (c == kEmpty) {
                ++empty;
                continue;
            }
            if (empty > 0) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += c;
        }
        // A run also ends with its row, so an empty row is written "9" and no run crosses a "/".
        if (empty > 0) fen += static_cast<char>('0' + empty);
        if (row > 0) fen += '/';
    }
    return fen;
}

std::string writeFEN(const Letters& board, int side) {
    return writeBoard(board) + (side == 0 ? " r" : " b");
}

bool parseFEN(std::string_view text, FenBoard& out, std::string& error) {
    const size_t space = text.find(' ');
    const std::string_view ranks = text.substr(0, space);
    std::string_view sideField = space == std::string_view::npos ? "r" : text.substr(space + 1);
    sideField = sideField.substr(0, sideField.find(' '));
    if (sideField != "r" && sideField != "w" && sideField != "b") {
        error = "unknown side to move '" + std::string(sideField) + "'";
        return false;
    }
    Letters board = emptyLetters();
    int rank = 0;
    int col = 0;
    for (const char c : ranks) {
        if (c == '/') {
            // Each break in this loop leaves `rank` or `col` at a value the check after the loop
            // refuses.
            if (col != 9) break;
            ++rank;
            col = 0;
            continue;
        }
        // Stops an eleventh rank before 9 - rank turns negative.
        if (rank > 9) break;
        if (c >= '1' && c <= '9') {
            // For "1c5c1" the column goes 1, 2, 7, 8, 9, which is a full rank.
            col += c - '0';
        } else if (isPieceLetter(c)) {
            // A tenth letter is not stored, as its index would lie outside this row; the column
            // still rises to 10, which refuses the text.
            if (col < 9) board[(9 - rank) * 9 + col] = c;
            ++col;
        } else {
            error = std::string("unknown piece letter '") + c + "'";
            return false;
        }
        if (col > 9) break;
    }
    if (rank != 9 || col != 9) {
        error = "the board needs ten ranks of nine points";
        return false;
    }
    out.board = board;
    out.side = sideField == "b" ? 1 : 0;
    return true;
}

int levelDepth(int level) {
    return level < 1 ? 2 : std::min(level, 12);
}

int bossLevel(int bossIndex) {
    static constexpr int kLevels[kBossCount] = {2, 4, 6, 8, 9, 10};
    return bossIndex >= 0 && bossIndex < kBossCount ? kLevels[bossIndex] : 6;
}

int moveBudgetMs(int level) {
    const int depth = levelDepth(level);
    // Goes by the limited depth: level 0 counts as depth 2 and gets 1000, level 20 counts as depth
    // 12 and gets 6400.
    if (depth <= 6) return 1000;
    if (depth <= 8) return 1200;
    if (depth == 9) return 2400;
    return 6400;
}

} // namespace Notation
