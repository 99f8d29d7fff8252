#pragma once
// Board notation, in one place for the rules, the engines' adapters, the tools and the
// tests: the start position, FEN board text, cell id <-> move text ("h2e2": column
// letter a to i and row digit 0 to 9 of the origin, then of the target; row 0 is red's
// back rank), and the search depth and per-move budget of a boss level.
#include <array>
#include <string>
#include <string_view>

namespace Notation {

// The standard start position, red to move.
inline constexpr const char* kStartFEN = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r";

// The FEN letter standing on each cell id (row x 9 + column), kEmpty where no piece is.
inline constexpr char kEmpty = '.';
using Letters = std::array<char, 90>;
Letters emptyLetters();

// The four-character move text between two cell ids; empty when an id is outside 0 to 89.
std::string moveText(int from, int to);
// The cell ids of a move text: exactly four characters, a letter a to i and a digit 0 to
// 9, twice. False, with `from` and `to` untouched, for any other text.
bool parseMoveText(std::string_view text, int& from, int& to);

// The digit text of the Crane and Tern adapters: column and 9 - row (the rank counted
// from the first FEN rank) of the origin, then of the target ("7747" is h2e2); empty
// when an id is outside 0 to 89.
std::string digitText(int from, int to);
// A digit text as a move text; empty unless it is four digits with columns 0 to 8.
std::string moveTextOfDigits(std::string_view digits);

// The board part of a FEN text: ranks from row 9 down to row 0 separated by "/", each
// point's letter, and a run of empty points as its length.
std::string writeBoard(const Letters& board);
// The board part, a space and the side field: "r" for side 0, "b" for side 1.
std::string writeFEN(const Letters& board, int side);

// A FEN text read strictly: ten ranks of exactly nine points, the letters K A E H R C P
// (red) and k a e h r c p (black), digits 1 to 9 for empty points, then a space and the
// side letter "r", "w" (red) or "b" (black); further fields are ignored and a missing
// side field means red. It checks the text, not the position: piece counts and where
// the pieces stand are the reader's concern.
struct FenBoard {
    Letters board = emptyLetters();
    int side = 0;
};
// False, with a reason a person can act on in `error`, for any other text.
bool parseFEN(std::string_view text, FenBoard& out, std::string& error);

// The search depth the engines use for a boss level: 2 below level 1, at most 12.
int levelDepth(int level);

// The six bosses of the normal game and the difficulty level each plays at: 2, 4, 6, 8,
// 9, 10 for bosses 0 to 5, 6 for any other index.
inline constexpr int kBossCount = 6;
int bossLevel(int bossIndex);

// The most a computer opponent thinks over one move at a difficulty level, in
// milliseconds: 1000 up to level 6, 1200 for 7 and 8, 2400 for 9 (the fifth boss), 6400
// above (the strongest boss, level 10).
int moveBudgetMs(int level);

} // namespace Notation
