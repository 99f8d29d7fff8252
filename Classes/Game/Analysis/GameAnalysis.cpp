#include "Classes/Game/Analysis/GameAnalysis.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "Platform/Tasks/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

// Shared by the analysis and its task, so that the task never reaches a destroyed
// analysis.
struct GameAnalysis::State {
    GameRecord record;
    EvaluatorFactory factory;
    int milliseconds = 0;

    mutable std::mutex mutex;
    std::condition_variable ended;
    std::vector<Judgement> judgements;      // under mutex
    std::string error;                      // under mutex
    PositionEvaluator* evaluator = nullptr; // under mutex, while the task has one
    bool running = false;                   // under mutex
    bool finished = false;                  // under mutex
    std::atomic<size_t> judged{0};
    std::atomic<bool> stopping{false};

    void run();
    // Marks the task over (when it returns, or when the pool drops it unstarted).
    void end();
};

namespace {

// The side to move at the start of the record: 0 red, 1 black.
int firstSide(const GameRecord& record) {
    FastBoard board;
    return board.load(record.startFen()) ? board.sideToMove() : 0;
}

int clampScore(int score) {
    return std::clamp(score, -PositionEvaluator::kMate, PositionEvaluator::kMate);
}

} // namespace

void GameAnalysis::State::run() {
    std::string failure;
    try {
        PositionEvaluatorPtr engine = factory ? factory() : nullptr;
        // Forgets the engine for stop() before the engine goes, however the loop ends.
        struct Forget {
            State& state;
            ~Forget() {
                std::lock_guard<std::mutex> lock(state.mutex);
                state.evaluator = nullptr;
            }
        } forget{*this};
        if (!engine || !engine->start(record.startFen())) failure = "the start position cannot be set up";
        {
            std::lock_guard<std::mutex> lock(mutex);
            evaluator = failure.empty() ? engine.get() : nullptr;
        }
        const int first = firstSide(record);
        for (size_t ply = 0; failure.empty() && ply <= record.moves.size() && !stopping.load(); ++ply) {
            const PositionEvaluator::Verdict v = engine->evaluate(milliseconds);
            // A search cut short by a stop judges nothing.
            if (stopping.load()) break;
            const bool redToMove = (first + static_cast<int>(ply % 2)) % 2 == 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // An only move keeps the judgement of the position before it.
                const int red = v.scored ? (redToMove ? clampScore(v.score) : -clampScore(v.score))
                                         : (ply > 0 ? judgements[ply - 1].redScore : 0);
                judgements[ply] = {true, red, v.best};
            }
            judged.fetch_add(1);
            if (ply < record.moves.size() && !engine->play(record.moves[ply]))
                failure = "move " + std::to_string(ply + 1) + " '" + record.moves[ply] + "' cannot be played";
        }
    } catch (const std::exception& e) {
        failure = std::string("the analysis failed: ") + e.what();
    }
    if (!failure.empty()) QLOG("analysis ended early: %s", failure.c_str());
    std::lock_guard<std::mutex> lock(mutex);
    error = failure;
}

void GameAnalysis::State::end() {
    std::lock_guard<std::mutex> lock(mutex);
    evaluator = nullptr;
    running = false;
    finished = true;
    ended.notify_all();
}

GameAnalysis::GameAnalysis(GameRecord record, EvaluatorFactory factory, platform::TaskPool& pool,
                           int millisecondsPerPosition)
    : state_(std::make_shared<State>()), pool_(pool) {
    state_->record = std::move(record);
    state_->factory = std::move(factory);
    state_->milliseconds = millisecondsPerPosition;
    state_->judgements.resize(state_->record.moves.size() + 1);
}

GameAnalysis::~GameAnalysis() {
    stop();
    std::unique_lock<std::mutex> lock(state_->mutex);
    // A stop asked for before the engine began its search may be forgotten by it, so it
    // is repeated until the task has returned.
    while (state_->running &&
           !state_->ended.wait_for(lock, std::chrono::milliseconds(2), [this] { return !state_->running; }))
        if (state_->evaluator) state_->evaluator->stop();
}

void GameAnalysis::start() {
    if (started_) return;
    started_ = true;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->running = true;
    }
    auto state = state_;
    // The guard lives as long as the task, run or dropped, and marks its end.
    std::shared_ptr<void> guard(nullptr, [state](void*) { state->end(); });
    pool_.enqueue([state, guard] { state->run(); });
}

void GameAnalysis::stop() {
    state_->stopping.store(true);
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->evaluator) state_->evaluator->stop();
}

size_t GameAnalysis::positions() const {
    return state_->record.moves.size() + 1;
}

size_t GameAnalysis::judged() const {
    return state_->judged.load();
}

bool GameAnalysis::finished() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->finished;
}

std::vector<GameAnalysis::Judgement> GameAnalysis::judgements() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->judgements;
}

std::string GameAnalysis::error() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->error;
}

std::vector<GameAnalysis::Mistake> GameAnalysis::mistakes(const GameRecord& record,
                                                          const std::vector<Judgement>& judgements,
                                                          int threshold, size_t count) {
    std::vector<Mistake> out;
    const int first = firstSide(record);
    for (size_t ply = 0; ply < record.moves.size() && ply + 1 < judgements.size(); ++ply) {
        const Judgement& before = judgements[ply];
        const Judgement& after = judgements[ply + 1];
        if (!before.done || !after.done) continue;
        const int sign = (first + static_cast<int>(ply % 2)) % 2 == 0 ? 1 : -1;
        const int loss = sign * (before.redScore - after.redScore);
        if (loss >= threshold && before.best != record.moves[ply])
            out.push_back({ply, loss, record.moves[ply], before.best});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Mistake& a, const Mistake& b) { return a.loss > b.loss; });
    if (out.size() > count) out.resize(count);
    return out;
}
