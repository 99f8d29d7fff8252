#pragma once
// Crane as the judge of a game's positions: no book, the whole depth, a time limit per
// position. Crane keeps one process-wide position and set of tables, which the game's
// AI_Crane shares, so an evaluator must not be used while a game is played with Crane;
// the next game's set-up gives Crane its own position again. The evaluator puts back
// the search settings it found when it is destroyed.
#include "Classes/Game/Logic/AI/AI_Crane/CraneSearch.h"
#include "Classes/Game/Logic/AI/PositionEvaluator.h"

class CraneEvaluator : public PositionEvaluator {
public:
    CraneEvaluator();
    ~CraneEvaluator() override;
    CraneEvaluator(const CraneEvaluator&) = delete;
    CraneEvaluator& operator=(const CraneEvaluator&) = delete;

    bool start(const std::string& fen) override;
    bool play(const std::string& move) override;
    Verdict evaluate(int milliseconds) override;
    void stop() override;

private:
    Crane::SearchSettings saved_;
};
