/*
 * Chooses a move by iterative deepening: SearchMain tries the root moves, SearchFull searches the
 * replies, and SearchQuiesce takes over once the depth is used up. Scores are seen from the side
 * to move, so a caller negates the result and passes the window negated and swapped. The functions
 * share one position and must undo each move they make, even when the search is cut short. The
 * counters and the abort flag are shared too, so only one search may run at a time.
 */
#include "Classes/Game/Logic/AI/AI_Crane/CraneSearch.h"

#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneHash.h"
#include "Classes/Game/Logic/AI/AI_Crane/MoveHistory.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"
#include "Classes/Game/Logic/AI/AI_Crane/SortStruct.h"

#include "BaseCode/Utils/Log.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

namespace Crane {

SearchSettings g_settings;

namespace {

uint64_t g_nodes = 0;
int g_completedDepth = 0;
int g_lastScore = 0;

// Asked for from any thread; read by the search every kPollNodes nodes.
std::atomic<bool> g_stopRequested{false};
// Set once the search must end (a stop request or the time limit); every node then
// returns at once and the root keeps the best move of the moves it finished.
bool g_aborted = false;
std::chrono::steady_clock::time_point g_deadline;
// About a millisecond of search between two looks at the stop flag and the clock.
constexpr uint64_t kPollNodes = 4096;

// Callers count the node first, so the flag and the clock are read at nodes 4096, 8192 and so on.
// The 0 a node returns after an abort is no score: callers undo their move, then drop it.
bool Aborted() {
    if (g_aborted) return true;
    if (g_nodes % kPollNodes == 0 &&
        (g_stopRequested.load(std::memory_order_relaxed) || std::chrono::steady_clock::now() >= g_deadline))
        g_aborted = true;
    return g_aborted;
}

int SearchQuiesce(PositionStruct& pos, int alpha, int beta) {
    ++g_nodes;
    if (Aborted()) return 0;
    const int rep = pos.RepStatus(1);
    if (rep != 0) return pos.RepValue(rep);
    if (pos.distance == LIMIT_DEPTH) return pos.Evaluate();

    uint16_t moves[MAX_GEN_MOVES];
    int count;
    int best;
    // In check the side to move cannot stand on the evaluation, so all moves are searched;
    // otherwise the evaluation is a floor and only captures are tried.
    if (pos.InCheck()) {
        best = -MATE_VALUE;
        count = pos.GenerateMoves(moves, false);
        SortByHistory(moves, count);
    } else {
        const int v = pos.Evaluate();
        if (v >= beta) return v;
        best = v;
        if (v > alpha) alpha = v;
        count = pos.GenerateMoves(moves, true);
        int keys[MAX_GEN_MOVES];
        for (int i = 0; i < count; ++i) {
            const int mv = moves[i];
            // The victim weighs eight times the attacker: if a victim is worth 4, an attacker
            // worth 1 gives 31 and one worth 3 gives 29, so the cheaper attacker goes first.
            keys[i] = 8 * kCaptureValue[pieceKind(pos.squares[moveTo(mv)])] -
                      kCaptureValue[pieceKind(pos.squares[moveFrom(mv)])];
        }
        SortByKeys(moves, keys, count);
    }
    for (int i = 0; i < count; ++i) {
        if (!pos.MakeMove(moves[i])) continue;
        const int v = -SearchQuiesce(pos, -beta, -alpha);
        pos.UndoMakeMove();
        if (g_aborted) return 0;
        if (v > best) {
            if (v >= beta) return v;
            best = v;
            if (v > alpha) alpha = v;
        }
    }
    // No legal move while in check is mate, scored by distance: -9997 at ply 3, -9995 at ply 5, so
    // the winner prefers the shorter mate.
    return best == -MATE_VALUE ? pos.distance - MATE_VALUE : best;
}

int SearchFull(PositionStruct& pos, int alpha, int beta, int depth, bool noNull) {
    if (depth <= 0) return SearchQuiesce(pos, alpha, beta);
    ++g_nodes;
    if (Aborted()) return 0;
    const int rep = pos.RepStatus(1);
    if (rep != 0) return pos.RepValue(rep);
    // Checking moves do not use up depth, so this limit ends long lines of checks. It also keeps
    // the distance within the 64 killer rows.
    if (pos.distance == LIMIT_DEPTH) return pos.Evaluate();

    int value;
    int hashMove;
    if (ProbeHash(pos, alpha, beta, depth, value, hashMove)) return value;

    // If passing still reaches beta, a real move should too, so the node is cut. Depth 5 is tested
    // at depth 2. Passing in check would leave the king to be taken, and with little material
    // passing may beat every move, hence the conditions; the last argument prevents two passes in
    // a row.
    if (!noNull && !pos.InCheck() && pos.OwnValue() > NULL_MARGIN) {
        pos.NullMove();
        const int v = -SearchFull(pos, -beta, 1 - beta, depth - NULL_DEPTH - 1, true);
        pos.UndoNullMove();
        if (g_aborted) return 0;
        if (v >= beta) return v;
    }

    SortStruct sort;
    sort.Init(hashMove, pos.distance);
    int best = -MATE_VALUE;
    int bestMove = 0;
    int flag = HASH_ALPHA;
    for (int mv = sort.Next(pos); mv != 0; mv = sort.Next(pos)) {
        if (!pos.MakeMove(mv)) continue;
        const int newDepth = pos.InCheck() ? depth : depth - 1;
        int v;
        // The first legal move gets the full window. With alpha 30 and beta 80, later ones are
        // only asked whether they beat 30, and a result from 31 to 79 is searched again for its
        // true score.
        if (best == -MATE_VALUE) {
            v = -SearchFull(pos, -beta, -alpha, newDepth, false);
        } else {
            v = -SearchFull(pos, -alpha - 1, -alpha, newDepth, false);
            if (v > alpha && v < beta) v = -SearchFull(pos, -beta, -alpha, newDepth, false);
        }
        pos.UndoMakeMove();
        if (g_aborted) return 0;
        if (v > best) {
            best = v;
            if (v >= beta) {
                flag = HASH_BETA;
                bestMove = mv;
                break;
            }
            if (v > alpha) {
                flag = HASH_PV;
                bestMove = mv;
                alpha = v;
            }
        }
    }
    if (best == -MATE_VALUE) return pos.distance - MATE_VALUE;
    // If no move beat alpha, the flag is still HASH_ALPHA: best is only an upper bound and the
    // stored move is 0.
    RecordHash(pos, flag, best, depth, bestMove);
    if (bestMove != 0) RewardBestMove(bestMove, depth, pos.distance);
    return best;
}

// Adds -7 to +7 so that near-equal moves vary between games: draws of 6 and 2 turn 50 into 54.
// Scores beyond 9799 either way keep their exact distance to mate.
int RootNoise(int v) {
    if (v < -(WIN_VALUE - 1) || v > WIN_VALUE - 1) return v;
    const int up = static_cast<int>(lrand48() & RANDOM_MASK);
    const int down = static_cast<int>(lrand48() & RANDOM_MASK);
    return v + up - down;
}

bool TimeIsUp(double elapsed) {
    if (g_settings.timeLimitMs > 0) return elapsed * 1000.0 >= g_settings.timeLimitMs;
    return static_cast<int>(elapsed) > g_settings.searchTime;
}

// No search runs past its time limit: the milliseconds when set, else the search time.
std::chrono::steady_clock::time_point Deadline(std::chrono::steady_clock::time_point start) {
    const int64_t ms =
        g_settings.timeLimitMs > 0 ? g_settings.timeLimitMs : int64_t{g_settings.searchTime} * 1000;
    return start + std::chrono::milliseconds(ms);
}

} // namespace

void RequestStop() {
    g_stopRequested.store(true, std::memory_order_relaxed);
}

uint64_t SearchedNodes() {
    return g_nodes;
}
int CompletedDepth() {
    return g_completedDepth;
}
int LastScore() {
    return g_lastScore;
}

int SearchMain(PositionStruct& pos) {
    // A stop request forgets only what came before this line: taken first, so that one
    // made while the tables below are cleared (long on a loaded machine) still ends the search.
    g_stopRequested.store(false, std::memory_order_relaxed);
    ClearMoveHistory();
    ClearHash();
    const auto start = std::chrono::steady_clock::now();
    g_deadline = Deadline(start);
    g_aborted = false;
    pos.distance = 0;
    g_nodes = 0;
    g_completedDepth = 0;
    g_lastScore = 0;

    if (g_settings.useBook) {
        const int bookMove = SearchBook(pos);
        // The book move is made only to see whether it would repeat the position; if so, the
        // normal search decides.
        if (bookMove != 0 && pos.MakeMove(bookMove)) {
            const int rep = pos.RepStatus(3);
            pos.UndoMakeMove();
            if (rep == 0) return bookMove;
        }
    }

    uint16_t moves[MAX_GEN_MOVES];
    const int count = pos.GenerateMoves(moves, false);
    int result = 0;
    int legal = 0;
    // Leaves the last legal move in result, as the answer if the search is aborted before any root
    // move is finished. With one legal move there is nothing to search.
    for (int i = 0; i < count; ++i) {
        if (pos.MakeMove(moves[i])) {
            pos.UndoMakeMove();
            result = moves[i];
            ++legal;
        }
    }
    if (legal <= 1 || g_settings.maxDepth < 1) return result;

    for (int depth = 1;; ++depth) {
        SortStruct sort;
        // The previous iteration's choice goes first, so an aborted iteration can only replace it
        // with a move that scored better.
        sort.Init(result, 0);
        int best = -MATE_VALUE;
        for (int mv = sort.Next(pos); mv != 0; mv = sort.Next(pos)) {
            if (!pos.MakeMove(mv)) continue;
            const int newDepth = pos.InCheck() ? depth : depth - 1;
            int v;
            if (best == -MATE_VALUE) {
                v = -SearchFull(pos, -MATE_VALUE, MATE_VALUE, newDepth, true);
            } else {
                v = -SearchFull(pos, -best - 1, -best, newDepth, false);
                if (v > best) v = -SearchFull(pos, -MATE_VALUE, -best, newDepth, true);
            }
            pos.UndoMakeMove();
            // A move whose search was cut short has no score; the result stays the best
            // of the moves searched in full.
            if (g_aborted) break;
            if (v > best) {
                result = mv;
                // The noisy score is the bar for later moves: 50 lowered to 46 lets a 48 take
                // over.
                best = RootNoise(v);
            }
        }
        if (g_aborted) break;
        RecordHash(pos, HASH_PV, best, depth, result);
        RewardBestMove(result, depth, 0);
        g_completedDepth = depth;
        g_lastScore = best;
        if (best > WIN_VALUE || best < -WIN_VALUE) break;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QLOG("%s: Search depth DONE = [%d]. elapse=[%.02f]\n", "SearchMain", depth, elapsed);
        if (TimeIsUp(elapsed)) break;
        QLOG("%s: Search depth START = [%d].\n", "SearchMain", depth + 1);
        if (depth >= g_settings.maxDepth) break;
    }
    QLOG("%s: Search depth = *** [%d].\n", "SearchMain", g_completedDepth);
    return result;
}

} // namespace Crane
