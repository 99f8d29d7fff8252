#pragma once
// The rules of xiangqi on a Tern Board: move generation, attacks, check, legality (with a
// reason text) and insufficient material. As a BoardObserver it keeps the keys of the
// positions reached since the last new position (when someone registers it).
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/BoardObserver.h"
#include "Classes/Game/Logic/AI/AI_Tern/Move.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tern {

class Lawyer : public BoardObserver {
public:
    explicit Lawyer(Board& board);

    // Appends the moves of the side to move, kind by kind (pawn, cannon, rook, horse,
    // elephant, advisor, king) and within a kind in piece-list order. With legalOnly, a
    // move is kept only when it does not leave the mover's king attacked.
    void generateMoves(std::vector<Move>& list, bool legalOnly);
    // The same for the one piece on `square` (which must belong to the side to move).
    void generateMoves(std::vector<Move>& list, int square, bool legalOnly);
    // Leaves of the legal move tree to `depth` plies from the board's position (1 at
    // depth 0), every move made and taken back on the board: the check of the generator.
    uint64_t perft(int depth);

    // Whether a piece of `colour` attacks `square`; colour -1 means the colour opposite to
    // the piece standing there (false on an empty square).
    bool underAttack(int square, int colour) const;
    // Whether the king of `colour` (-1: the side to move) is attacked.
    bool inCheck(int colour = -1) const;
    // Whether `move` is legal for the side to move; a refusal because of the king leaves
    // "in check" or "moving into check" in reason().
    bool legalMove(const Move& move);
    // No pawn, cannon, rook or horse left on either side ("Insufficient material").
    bool drawn();

    const std::string& reason() const { return reasonText; }
    const std::vector<uint64_t>& positionKeys() const { return keys; }
    void boardChanged(const Board& board, int kind) override;

private:
    void pieceMoves(std::vector<Move>& list, int square);
    bool keepsKingSafe(const Move& move);
    int piecesBetween(int a, int b) const;

    Board& board;
    std::string reasonText;
    std::vector<uint64_t> keys;
};

} // namespace tern
