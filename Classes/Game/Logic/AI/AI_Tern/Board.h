#pragma once
// The Tern position: 90 squares (square = rank * 9 + file, rank 0 being the first rank of
// a FEN text), the side to move, the move history (null moves included), piece lists per
// colour and kind, the king squares and a two-word hash key whose bit 31 is set when red
// is to move.
#include "Classes/Game/Logic/AI/AI_Tern/BoardObserver.h"
#include "Classes/Game/Logic/AI/AI_Tern/Move.h"
#include "Classes/Game/Logic/AI/AI_Tern/TernPieces.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tern {

class Board {
public:
    static constexpr const char* START_FEN = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r";
    // One entry for every piece byte (1 to 15) on every square.
    static constexpr int PIECE_CODES = 16;
    static constexpr int HASH_ENTRIES = tern::SQUARES * PIECE_CODES;
    static constexpr int hashIndex(int square, int piece) { return square * PIECE_CODES + piece; }

    // Two sets of random 31-bit values, indexed by hashIndex(square, piece byte).
    static uint32_t hashValues[2][HASH_ENTRIES];
    static bool hashValuesFilled;

    // The standard start position.
    Board();
    // The given position; a malformed text leaves the standard start position (see isValid()).
    explicit Board(const std::string& fen);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Parses "<ranks> <side>" (side "w", "r" or "b"); on success replaces the position,
    // clears the history and notifies observers (kind 3). A malformed text returns false
    // and leaves the board unchanged.
    bool setPosition(const std::string& fen);
    std::string getPosition() const;
    void resetBoard();
    // False when the text given to Board(fen) could not be read.
    bool isValid() const { return valid; }

    // Makes `move` (the null move passes the turn), records it with its captured piece in
    // the history and notifies observers (kind 1). A move off the board or from an empty
    // square changes nothing and returns false.
    bool makeMove(const Move& move);
    // Takes the newest history entry back (kind 2); false when the history is empty.
    bool unmakeMove();

    int piece(int square) const { return squares[square]; }
    int getSideToMove() const { return sideToMove; }
    // Sets the side to move (8 red, 0 black; anything else is ignored) and its key bit.
    void setSideToMove(int side);
    const std::vector<Move>& history() const { return moveHistory; }
    const std::vector<int>& pieces(int colour, int kind) const {
        return pieceLists[tern::colourIndex(colour)][kind & 7];
    }
    // The king square of `colour`, -1 when it has none.
    int kingSquare(int colour) const { return kingSquares[tern::colourIndex(colour)]; }
    uint32_t key(int word) const { return keys[word & 1]; }
    const std::string& lastFen() const { return fen; }

    void addObserver(BoardObserver* observer);
    void removeObserver(BoardObserver* observer);
    void notifyObservers(int kind);

    // Keep the piece lists (and king squares) in step with the squares.
    void addPiece(int square);
    void removePiece(int square);
    void movePiece(int from, int to);

private:
    static void generateValues();
    void toggleKey(int square, int piece);

    unsigned char squares[tern::SQUARES] = {};
    int sideToMove = tern::RED;
    std::vector<BoardObserver*> observers;
    std::vector<Move> moveHistory;
    std::vector<int> pieceLists[2][8];
    std::string fen;
    int kingSquares[2] = {-1, -1};
    uint32_t keys[2] = {0, 0};
    bool valid = true;
};

// The board as text for the log: ranks 9 to 0 from the top, points joined by "---",
// the palace diagonals between the rows and the file letters underneath.
std::ostream& operator<<(std::ostream& out, const Board& board);

} // namespace tern
