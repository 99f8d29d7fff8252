#pragma once
// The set-position list file: key-value lines "FEN<k>" = "<fen>"; read the way the
// game reads it, plus one comment line per entry, "// FEN<k>: mate in <n> ...", that
// states the length the entry claims.
#include <string>
#include <vector>

namespace puzzles {

struct PuzzleEntry {
    int number = 0;
    std::string fen;
    int claimed = 0;  // claimed mate length in red moves
    std::string note; // rest of the comment line (key move, effort)
};

class PuzzleList {
public:
    // Reads `path`; false with a message when the file is missing or malformed
    // (keys other than FEN1..FENk in order, an entry without a claimed length).
    static bool read(const std::string& path, std::vector<PuzzleEntry>& out, std::string& error);
    // The file text: `header` comment lines, then per entry its comment and its line.
    static std::string format(const std::vector<PuzzleEntry>& entries,
                              const std::vector<std::string>& header);
};

} // namespace puzzles
