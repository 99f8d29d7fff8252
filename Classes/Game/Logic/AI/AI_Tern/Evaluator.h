#pragma once
namespace tern {

// Scores Tern positions from the side to move's point of view: positional values of the
// pieces (the tables carry the material too) and a bonus or penalty for check.
class Board;
class Lawyer;

class Evaluator {
public:
    static Evaluator theEvaluator;

    // Own positional values minus the opponent's; +100 when the opponent's king is
    // attacked, else -100 when the own king is.
    int evaluatePosition(const Board& board, const Lawyer& lawyer) const;
    // Sum over kinds of pieceValue(kind) * (own count - opposing count).
    int evaluateMaterial(const Board& board) const;
    // 0, 10, 45, 90, 40, 20, 20, 1500 for kinds 0 to 7; a kind above 7 is reported on the
    // standard error stream and counts 0.
    static int pieceValue(int kind);
    // The positional value of `piece` (colour + kind) on `square`.
    static int positionalValue(int piece, int square);
};

} // namespace tern
