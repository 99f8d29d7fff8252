#pragma once
// The Tern opening book: a text file mapping positions (as Board::getPosition writes them)
// to candidate moves, one "<position>: <move> <move> ..." line per position. Answers with
// a random candidate as a 16-bit move, from square * 256 + to square.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tern {

class Board;

class OpeningBook {
public:
    // The longest line the book reads; longer lines are reported and skipped.
    static constexpr size_t MAX_LINE = 254;

    // Reads the file, then seeds lrand48 with the time.
    explicit OpeningBook(const std::string& path);

    // A random candidate for the board's position; 0 when the position is not in the book
    // or has no candidates.
    uint16_t getMove(const Board& board) const;
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

private:
    void _read(const std::string& path);
    void reportIllegalLine(int lineNumber) const;

    std::map<std::string, std::vector<uint16_t>> entries;
};

} // namespace tern
