#pragma once
// The computer's analysis of a game: every position of the record judged in turn by a
// PositionEvaluator (a fixed short time each) in one task on the background task pool,
// with progress the screen can poll, stoppable at any time, and the moves that lost the
// most. The main thread never waits for the engine, except that destruction waits for
// the task to return (it is asked to stop first and stops within milliseconds).
#include "Classes/Game/Logic/AI/PositionEvaluator.h"
#include "Classes/Game/Logic/GameRecord.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TaskPool;
}

class GameAnalysis {
public:
    using EvaluatorFactory = std::function<PositionEvaluatorPtr()>;
    static constexpr int kDefaultMilliseconds = 200;

    // A position judged: its score for red (centipawns, a mate as PositionEvaluator::
    // kMate) and the best move found there.
    struct Judgement {
        bool done = false;
        int redScore = 0;
        std::string best;
    };
    // A move that lost at least the threshold: the ply it was played at (0 the first),
    // what it lost for the side that played it, the move played and the better one.
    struct Mistake {
        size_t ply = 0;
        int loss = 0;
        std::string played;
        std::string best;
    };

    // The factory runs on the worker, once, when the task starts.
    GameAnalysis(GameRecord record, EvaluatorFactory factory, platform::TaskPool& pool,
                 int millisecondsPerPosition = kDefaultMilliseconds);
    // Stops the task and waits for it to return.
    ~GameAnalysis();
    GameAnalysis(const GameAnalysis&) = delete;
    GameAnalysis& operator=(const GameAnalysis&) = delete;

    // Queues the task; a second call does nothing.
    void start();
    // Asks the task to stop soon; returns at once. What was judged stays.
    void stop();

    // The positions of the record (its moves + 1), and how many are judged so far.
    size_t positions() const;
    size_t judged() const;
    // True once the task has returned: every position judged, stopped, or failed.
    bool finished() const;
    // A copy of the judgements, one a position, in the order of the game.
    std::vector<Judgement> judgements() const;
    // Why the task ended early ("" when it did not): the record could not be followed.
    std::string error() const;

    // The moves (of judged positions on both sides) that lost at least `threshold`
    // centipawns, the largest losses first, at most `count`. Mate scores count as
    // PositionEvaluator::kMate at most.
    static std::vector<Mistake> mistakes(const GameRecord& record, const std::vector<Judgement>& judgements,
                                         int threshold, size_t count);

    struct State;

private:
    std::shared_ptr<State> state_;
    platform::TaskPool& pool_;
    bool started_ = false;
};
