#pragma once
// An engine asked for its judgement of the positions of a game, one after another, for
// the analysis of a finished game: it follows the game's moves on its own position and
// searches each position for a short fixed time.
//
// evaluate() runs on a worker thread; stop() may be called from any thread while it
// runs; the other operations are called on the thread that owns the evaluator, never
// while evaluate() runs.
#include <memory>
#include <string>

class PositionEvaluator {
public:
    // Scores are centipawns for the side to move; a forced mate scores kMate (less the
    // plies to it) for the side that mates.
    static constexpr int kMate = 10000;

    struct Verdict {
        int score = 0;
        // The move the search found best, as a move text ("h2e2"); empty when the side
        // to move has none.
        std::string best;
        // False when the engine took its only move without searching: no score.
        bool scored = true;
    };

    virtual ~PositionEvaluator() = default;
    // Sets up the position of a FEN text with its side field; false when it cannot.
    virtual bool start(const std::string& fen) = 0;
    // Plays a move text on the position; false when it is not legal there.
    virtual bool play(const std::string& move) = 0;
    // Searches the position for about `milliseconds` (and stops sooner when asked).
    virtual Verdict evaluate(int milliseconds) = 0;
    // Makes a running evaluate() return soon with what it has.
    virtual void stop() = 0;
};

using PositionEvaluatorPtr = std::unique_ptr<PositionEvaluator>;
