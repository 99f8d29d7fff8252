#pragma once
// The Crane engine's public functions. All state is process-wide: one position, one set
// of search tables, one book, one set of Zobrist keys. generate_move may run on a worker
// thread; nothing but stop_search may run while it does.
#include <cstdint>
#include <string>

namespace Crane {

struct PositionStruct;

// Maximum search depth; values above 63 are ignored.
void init_engine(int depth);
void set_search_time(int seconds);
// Seeds the random generator with the time, builds the keys, loads the book and sets up
// the position from `board` (10 x 9 piece bytes, row 0 the first FEN rank; null for the
// start position); black moves first when `sideLetter` is 'b'.
void init_game(const uint8_t* board, char sideLetter);
// Searches, makes the chosen move and returns it as four digits: file, row, file, row
// (rows from the first FEN rank). Empty, with no move made, when there is no legal move.
std::string generate_move();
// Makes a running generate_move end soon (within about a millisecond of search) with the
// best move found so far. Safe from any thread; a request made while no search runs is
// forgotten when the next search begins.
void stop_search();
// Four digits as generate_move returns them. Returns false, and makes nothing, when the
// text is malformed or the move is not legal.
bool on_human_move(const std::string& text);
// Takes back the newest move; false when there is none.
bool on_human_un_move();
void firstMove(int side);
int sideToMove();
std::string logBoard();

// For the tools and tests.
const PositionStruct& position();
void set_use_book(bool useBook);
// Per-iteration time limit in milliseconds (0: the search time in seconds applies).
void set_search_time_ms(int milliseconds);
int max_depth();
uint64_t searched_nodes();
int completed_depth();
int last_score();

} // namespace Crane
