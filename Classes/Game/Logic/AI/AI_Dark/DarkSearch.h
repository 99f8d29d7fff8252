#pragma once
// The dark-chess engine's search: alpha-beta over the moves, with a chance node for
// every move that turns a piece over or takes a face-down one. A chance node's value is
// the mean of its outcomes, each kind weighted by how many pieces of that side may
// still be it (the face-down kinds of the position); the outcomes are searched with
// the Star1 bounds, so that a node whose mean cannot reach the window stops early.
// The search sees only the position both players see: there is nothing else to read.
#include "Classes/Game/Logic/DarkPosition.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

class DarkSearch {
public:
    struct Limits {
        int depth = 1;
        // Wall-clock limit of one search; 0 = none.
        int timeMs = 0;
        // Breaks ties between root moves, so that games differ; a fixed seed gives a
        // fixed answer.
        uint64_t seed = 0;
        // Root moves not to play unless nothing else is legal (they lose by a rule the
        // search does not see, the repetition rule).
        std::vector<DarkPosition::Move> avoid;
    };
    struct Result {
        bool found = false;
        DarkPosition::Move move;
        int score = 0;
        int depth = 0;
        uint64_t nodes = 0;
    };

    static constexpr int kMate = 30000;
    // Values of chance outcomes are held within this bound (a mate behind a chance counts
    // as the bound), which gives Star1 its bounds.
    static constexpr int kBound = 1500;

    // Searches by iterative deepening to `limits.depth`; the answer is the best move of
    // the deepest finished iteration (the first legal move if none finished).
    Result run(const DarkPosition& root, const Limits& limits);
    // Asks a running search to return soon; callable from any thread.
    void stop() { stopped_.store(true, std::memory_order_relaxed); }

private:
    int negamax(int depth, int alpha, int beta, int ply);
    int quiesce(int alpha, int beta, int ply, int qdepth);
    // The value of `m` for the side making it, searched `depth` plies below.
    int moveValue(const DarkPosition::Move& m, int depth, int alpha, int beta, int ply, int qdepth);
    int child(int depth, int alpha, int beta, int ply, int qdepth);
    // Captures first (the most valuable victim, then the least valuable taker), then the
    // killer moves of the ply, then by the history of cut-offs.
    void order(DarkPosition::MoveList& list, int ply) const;
    bool aborted();

    static constexpr int kMaxPly = 64;

    DarkPosition pos_;
    DarkPosition::Move killers_[kMaxPly][2];
    int history_[90][90];
    Limits limits_;
    uint64_t nodes_ = 0;
    bool aborted_ = false;
    std::atomic<bool> stopped_{false};
    std::chrono::steady_clock::time_point deadline_;
};
