#pragma once
// One Tern move: from and to squares (square = rank * 9 + file, rank 0 being the first
// rank of a FEN text) and the piece byte it captured, filled in by Board::makeMove.
// from == to is the null move, which only passes the turn.
#include <string>

namespace tern {

class Move {
public:
    static const Move _null;

    Move() = default;
    Move(int from, int to) : from(from), to(to) {}
    // Four characters, file letter ("a" to "i", either case) and rank digit, twice; the
    // rank digit is 9 - rank. Anything else gives the null move.
    explicit Move(const std::string& text);

    bool isNull() const { return from == to; }
    // The move string: file letter and rank digit (9 - rank) of from, then of to.
    std::string getText() const;
    // Moves compare by their squares only.
    bool operator==(const Move& other) const { return from == other.from && to == other.to; }

    int from = 0;
    int to = 0;
    unsigned char captured = 0;
};

} // namespace tern
