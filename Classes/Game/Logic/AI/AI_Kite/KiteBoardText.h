#pragma once
// A text drawing of Kite's board, for the log.
#include <string>

namespace kite {

// Rows 9 down to 0, each point as its FEN letter (uppercase red, lowercase black) or
// "+", with the palace diagonals and the file letters under the board.
std::string BoardText();
// Writes BoardText() to the log.
void LogBoard();

} // namespace kite
