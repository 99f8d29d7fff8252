/*
 * Chooses a move by iterative deepening, each depth putting its best move first for the next. run
 * resets the shared state and walks the root moves; negamax and quiesce search below, and all
 * three go through moveValue, which makes a move, averages over what it may turn up and takes it
 * back. Scores are from the side to move, so they are negated on the way up. Once aborted_ is set,
 * returned values mean nothing and callers must leave without using them.
 */
#include "Classes/Game/Logic/AI/AI_Dark/DarkSearch.h"

#include "Classes/Game/Logic/AI/AI_Dark/DarkEval.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kInfinity = 32000;
constexpr int kQuiescenceDepth = 4;
constexpr uint64_t kClockEvery = 256;

// The kinds one chance may give, each with its weight (how many pieces may be it);
// a move that asks nothing has the one outcome -1 of weight 1.
struct Chance {
    int8_t kind[DarkPosition::kKinds];
    int weight[DarkPosition::kKinds];
    int count = 0;
    int total = 0;
};

// `side` owns the piece whose kind is unknown. With five pieces of one kind and two of another
// still face down, the weights are 5 and 2 and the total 7.
Chance chanceOf(const DarkPosition& position, bool asked, int side) {
    Chance c;
    if (!asked) {
        c.kind[0] = -1;
        c.weight[0] = 1;
        c.count = c.total = 1;
        return c;
    }
    for (int k = 1; k < DarkPosition::kKinds; ++k)
        if (const int n = position.poolCount(side, k); n > 0) {
            c.kind[c.count] = static_cast<int8_t>(k);
            c.weight[c.count++] = n;
            c.total += n;
        }
    // The likeliest kinds first: Star1 stops sooner when the big weights are known early.
    for (int i = 1; i < c.count; ++i)
        for (int j = i; j > 0 && c.weight[j] > c.weight[j - 1]; --j) {
            std::swap(c.weight[j], c.weight[j - 1]);
            std::swap(c.kind[j], c.kind[j - 1]);
        }
    return c;
}

// A small fixed number per root move and seed: the tie-break between equal moves.
int rootNoise(uint64_t seed, const DarkPosition::Move& m) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + m.from * 131u + m.to + 1;
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
    // The result is 0 to 3, so it can also put a move ahead of one that scores up to 3 points
    // better.
    return static_cast<int>((z ^ (z >> 29)) % 4);
}

} // namespace

// Once true, this stays true until run clears it, so that the whole recursion unwinds. The clock
// is read only when the node count is a multiple of kClockEvery, the stop flag on each call until
// then.
bool DarkSearch::aborted() {
    if (aborted_) return true;
    if (stopped_.load(std::memory_order_relaxed) ||
        (limits_.timeMs > 0 && nodes_ % kClockEvery == 0 && std::chrono::steady_clock::now() >= deadline_))
        aborted_ = true;
    return aborted_;
}

void DarkSearch::order(DarkPosition::MoveList& list, int ply) const {
    int keys[sizeof(list.moves) / sizeof(list.moves[0])];
    const int hiddenVictim = DarkEval::hiddenValue(pos_, 1 - pos_.sideToMove());
    for (int i = 0; i < list.size; ++i) {
        const DarkPosition::Move& m = list.moves[i];
        const int target = pos_.at(m.to);
        // The keys form bands: history is capped at 8000, below the killers' 9000, and captures
        // lie above both, since even a victim worth 0 taken by a piece worth 210 gives 10000 - 13
        // = 9987.
        int key = std::min(history_[m.from][m.to], 8000);
        if (ply < kMaxPly && (m == killers_[ply][0] || m == killers_[ply][1])) key = 9000;
        if (target) {
            const int victim = DarkPosition::kindOf(target) == DarkPosition::kHidden
                                   ? hiddenVictim
                                   : DarkEval::kindValue(DarkPosition::kindOf(target));
            // The victim decides and the taker only breaks ties: for a victim worth 210, a taker
            // worth 20 gives 10000 + 3360 - 1 = 13359 and one worth 210 gives 13347.
            key = 10000 + victim * 16 - DarkEval::kindValue(pos_.moveKind(m.from)) / 16;
        }
        keys[i] = key;
    }
    // Insertion sort: stable, and the lists are short.
    for (int i = 1; i < list.size; ++i) {
        const DarkPosition::Move m = list.moves[i];
        const int key = keys[i];
        int j = i - 1;
        for (; j >= 0 && keys[j] < key; --j) {
            keys[j + 1] = keys[j];
            list.moves[j + 1] = list.moves[j];
        }
        keys[j + 1] = key;
        list.moves[j + 1] = m;
    }
}

int DarkSearch::child(int depth, int alpha, int beta, int ply, int qdepth) {
    return depth > 0 ? negamax(depth, alpha, beta, ply) : quiesce(alpha, beta, ply, qdepth);
}

int DarkSearch::moveValue(const DarkPosition::Move& m, int depth, int alpha, int beta, int ply, int qdepth) {
    const int side = pos_.sideToMove();
    const Chance turned = chanceOf(pos_, pos_.turns(m), side);
    const Chance uncovered = chanceOf(pos_, pos_.uncovers(m), 1 - side);
    DarkPosition::Undo undo;
    // A single outcome gets the plain window and no clamping, so mate scores pass through at full
    // size.
    if (turned.count == 1 && uncovered.count == 1) {
        // Nothing to chance, or only one kind left that it can be.
        pos_.make(m, DarkPosition::Outcome{turned.kind[0], uncovered.kind[0]}, undo);
        const int v = -child(depth, -beta, -alpha, ply + 1, qdepth);
        pos_.unmake(undo);
        return v;
    }
    // The two draws come from different sides' pools, so their weights multiply: totals of 7 and 3
    // give 21.
    const int64_t total = static_cast<int64_t>(turned.total) * uncovered.total;
    if (depth == 0) {
        // At the horizon, and among the captures beyond it, a chance is valued by the
        // mean of the evaluations of its outcomes rather than searched further.
        int64_t sum = 0;
        for (int a = 0; a < turned.count; ++a)
            for (int b = 0; b < uncovered.count; ++b) {
                pos_.make(m, DarkPosition::Outcome{turned.kind[a], uncovered.kind[b]}, undo);
                sum +=
                    static_cast<int64_t>(turned.weight[a]) * uncovered.weight[b] * -DarkEval::evaluate(pos_);
                pos_.unmake(undo);
            }
        ++nodes_;
        return static_cast<int>(sum / total);
    }
    // Star1: after each outcome, the mean is bounded by what is known and the bounds of
    // the rest; an outcome is searched only in the window that can still change the
    // answer, and the node stops as soon as the mean is known to be outside (alpha, beta).
    constexpr int L = -kBound, U = kBound;
    int64_t sum = 0, rest = total;
    for (int a = 0; a < turned.count; ++a)
        for (int b = 0; b < uncovered.count; ++b) {
            const int64_t w = static_cast<int64_t>(turned.weight[a]) * uncovered.weight[b];
            rest -= w;
            // lowCut is what this outcome must exceed for the mean to pass alpha even if all the
            // rest come out at U; highCut mirrors it for beta with L. With weights 5 and 2 and a
            // window of 100 to 200, the first outcome gets (700 - 3000) / 5 = -460 and (1400 +
            // 3000) / 5 = 880. If it returns 0, the second must exceed 700 / 2 = 350.
            const double lowCut =
                (static_cast<double>(alpha) * total - sum - static_cast<double>(U) * rest) / w;
            const double highCut =
                (static_cast<double>(beta) * total - sum - static_cast<double>(L) * rest) / w;
            if (lowCut >= U) return alpha;
            if (highCut <= L) return beta;
            const int lo = std::max(L, static_cast<int>(std::floor(lowCut)));
            const int hi = std::min(U, static_cast<int>(std::ceil(highCut)));
            pos_.make(m, DarkPosition::Outcome{turned.kind[a], uncovered.kind[b]}, undo);
            int v = -child(depth, -hi, -lo, ply + 1, qdepth);
            pos_.unmake(undo);
            if (aborted_) return 0;
            v = std::clamp(v, L, U);
            if (v <= lowCut) return alpha;
            if (v >= highCut) return beta;
            sum += w * v;
        }
    return static_cast<int>(sum / total);
}

int DarkSearch::quiesce(int alpha, int beta, int ply, int qdepth) {
    ++nodes_;
    if (aborted()) return 0;
    // In check every reply is looked at, so that a mate at the horizon is seen.
    const bool evading = pos_.inCheck(pos_.sideToMove());
    const int stand = DarkEval::evaluate(pos_);
    // In check the side cannot stand pat: the score starts as mated, and only a legal reply can
    // lift it. Otherwise the evaluation is the floor, since no capture is forced.
    int best = evading ? -kMate + ply : stand;
    if (!evading) {
        if (stand >= beta || qdepth >= kQuiescenceDepth) return stand;
        alpha = std::max(alpha, stand);
    }
    DarkPosition::MoveList list;
    pos_.pseudoMoves(list, !evading);
    // Passing kMaxPly switches off the killer test in order(), as killers are recorded only by
    // negamax.
    order(list, kMaxPly);
    for (int i = 0; i < list.size; ++i) {
        if (!pos_.leavesKingSafe(list.moves[i])) continue;
        // At the depth limit one legal reply is enough to rule out mate, so the static value is
        // returned without searching it.
        if (evading && qdepth >= kQuiescenceDepth) return stand;
        const int v = moveValue(list.moves[i], 0, alpha, beta, ply, qdepth + 1);
        if (aborted_) return 0;
        if (v > best) {
            best = v;
            alpha = std::max(alpha, v);
            if (alpha >= beta) break;
        }
    }
    return best;
}

int DarkSearch::negamax(int depth, int alpha, int beta, int ply) {
    ++nodes_;
    if (aborted()) return 0;
    if (pos_.canDraw()) return 0;
    DarkPosition::MoveList list;
    pos_.pseudoMoves(list, false);
    order(list, ply);
    // Adding the ply makes a nearer mate worse for the mated side: -29997 at ply 3 against -29995
    // at ply 5, so the winner prefers the shorter way. With no legal move this value stands, in
    // check or not.
    int best = -kMate + ply;
    bool any = false;
    for (int i = 0; i < list.size; ++i) {
        const DarkPosition::Move& m = list.moves[i];
        if (!pos_.leavesKingSafe(m)) continue;
        any = true;
        const int v = moveValue(m, depth - 1, alpha, beta, ply, 0);
        if (aborted_) return 0;
        if (v > best) {
            best = v;
            alpha = std::max(alpha, v);
            if (alpha >= beta) {
                if (!pos_.at(m.to) && ply < kMaxPly) {
                    if (!(killers_[ply][0] == m)) {
                        killers_[ply][1] = killers_[ply][0];
                        killers_[ply][0] = m;
                    }
                    // Squared so that cut-offs with more depth below them count for more: 16 at
                    // depth 4, 1 at depth 1.
                    history_[m.from][m.to] += depth * depth;
                }
                break;
            }
        }
    }
    return any ? best : -kMate + ply;
}

DarkSearch::Result DarkSearch::run(const DarkPosition& root, const Limits& limits) {
    pos_ = root;
    limits_ = limits;
    nodes_ = 0;
    aborted_ = false;
    // Clears a request left from an earlier search, which would end this one at once.
    stopped_.store(false, std::memory_order_relaxed);
    for (auto& k : killers_)
        k[0] = k[1] = DarkPosition::Move{};
    for (auto& row : history_)
        for (int& h : row)
            h = 0;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeMs);
    Result result;
    DarkPosition::MoveList list;
    pos_.legalMoves(list);
    if (list.size == 0) return result;
    DarkPosition::MoveList kept;
    for (int i = 0; i < list.size; ++i)
        if (std::find(limits.avoid.begin(), limits.avoid.end(), list.moves[i]) == limits.avoid.end())
            kept.moves[kept.size++] = list.moves[i];
    if (kept.size > 0) list = kept;
    order(list, 0);
    result.found = true;
    result.move = list.moves[0];
    for (int depth = 1; depth <= std::max(1, limits.depth); ++depth) {
        int best = -kInfinity, bestIndex = -1;
        for (int i = 0; i < list.size; ++i) {
            const int noise = rootNoise(limits.seed, list.moves[i]);
            // The window opens at best - noise because v + noise is what competes: with a best of
            // 50 and a noise of 2, a value of 49 wins with 51.
            const int v = moveValue(list.moves[i], depth - 1, best - noise, kInfinity, 0, 0);
            if (aborted_) break;
            if (v + noise > best) {
                best = v + noise;
                bestIndex = i;
            }
        }
        // A depth cut short still counts if a later move beat the first, because the first, from
        // depth 2 on the previous depth's best, was then fully searched. Otherwise the earlier
        // result stands.
        if (bestIndex >= 0 && (!aborted_ || bestIndex > 0)) {
            result.move = list.moves[bestIndex];
            result.score = best;
            result.depth = depth;
            // Brings the best move to the front and keeps the order of the others: a b c d with c
            // best becomes c a b d.
            std::rotate(list.moves, list.moves + bestIndex, list.moves + bestIndex + 1);
        }
        if (aborted_) break;
    }
    result.nodes = nodes_;
    return result;
}
