#include "Classes/Game/Logic/AI/AI_Crane/CraneSearch.h"

#include "Classes/Game/Logic/AI/AI_Crane/CraneHash.h"
#include "Classes/Game/Logic/AI/AI_Crane/MoveHistory.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"
#include "Classes/Game/Logic/AI/AI_Crane/SortStruct.h"

#include "BaseCode/Utils/Log.h"

#include <chrono>
#include <cstdlib>

namespace Crane {

SearchSettings g_settings;

namespace {

uint64_t g_nodes = 0;
int g_completedDepth = 0;
int g_lastScore = 0;

int SearchQuiesce(PositionStruct& pos, int alpha, int beta) {
    ++g_nodes;
    const int rep = pos.RepStatus(1);
    if (rep != 0) return pos.RepValue(rep);
    if (pos.distance == LIMIT_DEPTH) return pos.Evaluate();

    uint16_t moves[MAX_GEN_MOVES];
    int count;
    int best;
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
            keys[i] = 8 * kCaptureValue[pieceKind(pos.squares[moveTo(mv)])] - kCaptureValue[pieceKind(pos.squares[moveFrom(mv)])];
        }
        SortByKeys(moves, keys, count);
    }
    for (int i = 0; i < count; ++i) {
        if (!pos.MakeMove(moves[i])) continue;
        const int v = -SearchQuiesce(pos, -beta, -alpha);
        pos.UndoMakeMove();
        if (v > best) {
            if (v >= beta) return v;
            best = v;
            if (v > alpha) alpha = v;
        }
    }
    return best == -MATE_VALUE ? pos.distance - MATE_VALUE : best;
}

int SearchFull(PositionStruct& pos, int alpha, int beta, int depth, bool noNull) {
    if (depth <= 0) return SearchQuiesce(pos, alpha, beta);
    ++g_nodes;
    const int rep = pos.RepStatus(1);
    if (rep != 0) return pos.RepValue(rep);
    if (pos.distance == LIMIT_DEPTH) return pos.Evaluate();

    int value;
    int hashMove;
    if (ProbeHash(pos, alpha, beta, depth, value, hashMove)) return value;

    if (!noNull && !pos.InCheck() && pos.OwnValue() > NULL_MARGIN) {
        pos.NullMove();
        const int v = -SearchFull(pos, -beta, 1 - beta, depth - NULL_DEPTH - 1, true);
        pos.UndoNullMove();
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
        if (best == -MATE_VALUE) {
            v = -SearchFull(pos, -beta, -alpha, newDepth, false);
        } else {
            v = -SearchFull(pos, -alpha - 1, -alpha, newDepth, false);
            if (v > alpha && v < beta) v = -SearchFull(pos, -beta, -alpha, newDepth, false);
        }
        pos.UndoMakeMove();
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
    RecordHash(pos, flag, best, depth, bestMove);
    if (bestMove != 0) RewardBestMove(bestMove, depth, pos.distance);
    return best;
}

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

} // namespace

uint64_t SearchedNodes() { return g_nodes; }
int CompletedDepth() { return g_completedDepth; }
int LastScore() { return g_lastScore; }

int SearchMain(PositionStruct& pos) {
    ClearMoveHistory();
    ClearHash();
    const auto start = std::chrono::steady_clock::now();
    pos.distance = 0;
    g_nodes = 0;
    g_completedDepth = 0;
    g_lastScore = 0;

    if (g_settings.useBook) {
        const int bookMove = SearchBook(pos);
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
            if (v > best) {
                result = mv;
                best = RootNoise(v);
            }
        }
        RecordHash(pos, HASH_PV, best, depth, result);
        RewardBestMove(result, depth, 0);
        g_completedDepth = depth;
        g_lastScore = best;
        if (best > WIN_VALUE || best < -WIN_VALUE) break;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QLOG("%s: Search depth DONE = [%d]. elapse=[%.02f]\n", "SearchMain", depth, elapsed);
        if (TimeIsUp(elapsed)) break;
        QLOG("%s: Search depth START = [%d].\n", "SearchMain", depth + 1);
        if (depth >= g_settings.maxDepth) break;
    }
    QLOG("%s: Search depth = *** [%d].\n", "SearchMain", g_completedDepth);
    return result;
}

} // namespace Crane
