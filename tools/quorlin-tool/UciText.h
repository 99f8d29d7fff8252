#pragma once
// Text helpers shared by the uci loop and the engines' drivers.
#include <string>

namespace tool {

// The FEN with the n/b letters as h/e and the side letter as "r" (for r or w, or none)
// or "b". False, with a reason in `error`, when its board part is not ten ranks of nine
// points with known piece letters, or its side letter is not r, w or b.
bool normalizeFen(const std::string& fen, std::string& out, std::string& error);

// Writes one line to standard output and flushes it. The uci loop and a search running
// beside it both answer through this, so their lines never mix.
void uciLine(const std::string& line);

// A whole decimal number that fits an int.
bool parseInt(const std::string& text, int& value);

} // namespace tool
