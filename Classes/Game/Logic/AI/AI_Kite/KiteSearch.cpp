#include "Classes/Game/Logic/AI/AI_Kite/KiteSearch.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteEval.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSteps.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

namespace kite {

namespace {

constexpr int kMiddle = kMoveSlice / 2;
constexpr int kLoss = -kInfinity;

// A stop request (any thread) or the root's move limit `tlim2` ends the search with the
// best root move found so far; both are looked at every kPollNodes nodes.
std::atomic<bool> g_stopRequested{false};
bool g_aborted = false;
constexpr int64_t kPollNodes = 1024;

bool SearchAborted() {
    if (!g_aborted && nodeCnt % kPollNodes == 0 &&
        (g_stopRequested.load(std::memory_order_relaxed) || ElapsedMs() > tlim2))
        g_aborted = true;
    return g_aborted;
}

// Rooks, cannons and horses: the pieces that make a pass worth something to their side.
int attackers(int side) {
    int count = 0;
    for (int index = kFirstRook; index < kFirstAdvisor; ++index)
        count += pos[side + index] != kCaptured ? 1 : 0;
    return count;
}

// With this few rooks, cannons and horses on the board a pass can be the best move
// (zugzwang), so a null-move cut-off is first confirmed by a reduced search.
constexpr int kEndgameAttackers = 4;

bool sameLine(int a, int b) {
    return fileOf(a) == fileOf(b) || rowOf(a) == rowOf(b);
}

// The unit step from a toward b on their common file or rank.
int lineStep(int a, int b) {
    if (fileOf(a) == fileOf(b)) return b > a ? kRowStride : -kRowStride;
    return b > a ? 1 : -1;
}

int nextOccupied(int s, int step) {
    s += step;
    while (at(s) == 0)
        s += step;
    return s;
}

// The two horse points whose leg is the diagonal neighbour `leg` of `s` (0 when `leg`
// is not a diagonal neighbour).
bool horsePointsOfLeg(int s, int leg, int& a, int& b) {
    const int d = leg - s;
    if (d != 19 && d != 21 && d != -19 && d != -21) return false;
    const int dx = (d == 21 || d == -19) ? 1 : -1;
    const int dy = d > 0 ? 1 : -1;
    a = s + 2 * dx + kRowStride * dy;
    b = s + dx + 2 * kRowStride * dy;
    return true;
}

// Whether the previous move (from z to w) put the king of `stm` in check. Only attacks
// that this move can have created are looked for.
bool checkedByLastMove(int z, int w) {
    const int king = pos[stm + kKingIndex];
    if (king == kCaptured) return false;
    const int enemy = stm ^ kBothSides;
    if (w != king && sameLine(king, w)) {
        const int step = lineStep(king, w);
        const int s = nextOccupied(king, step);
        const int first = at(s);
        if (first != kGuard) {
            if (isEnemy(first, stm) && isRook(first)) return true;
            // A pawn attacks sideways and forward, never from behind the king.
            const bool behind = (stm == kRed && step == -kRowStride) || (stm == kBlack && step == kRowStride);
            if (isEnemy(first, stm) && kindOf(first) == Kind::Pawn && s == king + step && !behind)
                return true;
            const int beyond = at(nextOccupied(s, step));
            if (isEnemy(beyond, stm) && isCannon(beyond)) return true;
        }
    }
    const int jump = king - w;
    if (jump >= -41 && jump <= 41 && horseLeg(jump) != 0 && isHorse(at(w)) && (at(w) & enemy) &&
        at(w + horseLeg(jump)) == 0)
        return true;
    if (z != king && sameLine(king, z)) {
        const int step = lineStep(king, z);
        const int s = nextOccupied(king, step);
        const int first = at(s);
        if (first != kGuard) {
            if (isEnemy(first, stm) && isRook(first)) return true;
            const int beyond = at(nextOccupied(s, step));
            if (isEnemy(beyond, stm) && isCannon(beyond)) return true;
        }
    }
    int a = 0, b = 0;
    if (horsePointsOfLeg(king, z, a, b)) {
        if ((isEnemy(at(a), stm) && isHorse(at(a))) || (isEnemy(at(b), stm) && isHorse(at(b)))) return true;
    }
    return false;
}

bool ownPiece(int piece) {
    return piece != kGuard && (piece & stm) != 0;
}

// Whether the previous move (from z to w) left the opponent's own king capturable.
bool kingLeftCapturable(int z, int w) {
    const int king = pos[(stm ^ kBothSides) + kKingIndex];
    if (king == kCaptured) return false;
    if (w != king && sameLine(king, w)) {
        const int step = lineStep(king, w);
        if (nextOccupied(king, step) == w) {
            const int beyond = at(nextOccupied(w, step));
            if (ownPiece(beyond) && isCannon(beyond)) return true;
        }
    }
    if (z != king && sameLine(king, z)) {
        const int step = lineStep(king, z);
        const int s = nextOccupied(king, step);
        const int first = at(s);
        if (first != kGuard) {
            if (first == stm + kKingIndex || (ownPiece(first) && isRook(first))) return true;
            const int beyond = at(nextOccupied(s, step));
            if (ownPiece(beyond) && isCannon(beyond)) return true;
        }
    }
    int a = 0, b = 0;
    if (horsePointsOfLeg(king, z, a, b)) {
        if ((ownPiece(at(a)) && isHorse(at(a))) || (ownPiece(at(b)) && isHorse(at(b)))) return true;
    }
    return false;
}

// The list of one node in its slice of the move stack: captures packed downward from
// the slice's middle, non-captures upward from it.
struct MoveList {
    uint32_t* slice;
    int first;  // lowest capture
    int middle; // first non-capture
    int end;    // one past the last non-capture
};

uint32_t captureWord(int mover, int victim, int from, int to) {
    const uint32_t k = static_cast<uint8_t>(pst(victim, to) - pst(mover, from) / 16);
    return (k << 24) | static_cast<uint32_t>(packMove(from, to));
}

uint32_t quietWord(int mover, int from, int to) {
    const uint32_t k = static_cast<uint8_t>(pst(mover, to) - pst(mover, from) + 128);
    return (k << 24) | static_cast<uint32_t>(packMove(from, to));
}

// Generates the moves of `stm`. Returns false as soon as a capture of the opposing king
// is generated (its word is then in `kingCapture`).
bool generate(MoveList& list, uint32_t& kingCapture) {
    uint32_t* slice = list.slice;
    int cap = kMiddle;
    int quiet = kMiddle;
    for (int index = kLastPawn; index >= 0; --index) {
        const int mover = stm + index;
        const int from = pos[mover];
        if (from == kCaptured) continue;
        const StepList& steps = stepsOf(mover, from);
        const Kind kind = kindOf(mover);
        for (int i = 0; i < steps.count; ++i) {
            const int step = steps.step[i];
            int to = from + step;
            if (kind == Kind::Rook || kind == Kind::Cannon) {
                while (at(to) == 0) {
                    slice[quiet++] = quietWord(mover, from, to);
                    to += step;
                }
                if (kind == Kind::Cannon) {
                    if (at(to) == kGuard) continue;
                    to = nextOccupied(to, step);
                }
            } else if (kind == Kind::Horse) {
                if (at(from + horseLeg(step)) != 0) continue;
            } else if (kind == Kind::Elephant) {
                if (at(from + elephantEye(step)) != 0) continue;
            }
            const int victim = at(to);
            if (victim == 0) {
                if (kind != Kind::Rook && kind != Kind::Cannon) slice[quiet++] = quietWord(mover, from, to);
                continue;
            }
            if (!isEnemy(victim, stm)) continue;
            const uint32_t word = captureWord(mover, victim, from, to);
            if (indexOf(victim) == kKingIndex) {
                kingCapture = word;
                return false;
            }
            slice[--cap] = word;
        }
    }
    list.first = cap;
    list.middle = kMiddle;
    list.end = quiet;
    return true;
}

// Puts the largest capture word of positions j..middle-1 at j.
void selectCapture(uint32_t* slice, int j, int middle) {
    int best = j;
    for (int k = j + 1; k < middle; ++k)
        if (slice[k] > slice[best]) best = k;
    std::swap(slice[j], slice[best]);
}

// Brings the non-captures within 8 key units of the largest remaining word to j, sorted.
void selectQuietGroup(uint32_t* slice, int j, int end) {
    uint32_t largest = 0;
    for (int k = j; k < end; ++k)
        largest = std::max(largest, slice[k]);
    const int floorKey = static_cast<int>(largest >> 24) - 8;
    int group = j;
    for (int k = j; k < end; ++k) {
        if (static_cast<int>(slice[k] >> 24) >= floorKey) std::swap(slice[group++], slice[k]);
    }
    for (int a = j + 1; a < group; ++a) {
        const uint32_t w = slice[a];
        int b = a;
        while (b > j && slice[b - 1] < w) {
            slice[b] = slice[b - 1];
            --b;
        }
        slice[b] = w;
    }
}

// Swaps a killer of this level among positions j..end-1 into j; false when none is there.
bool selectKiller(uint32_t* slice, int j, int end) {
    const int k0 = killer[level][0];
    const int k1 = killer[level][1];
    for (int k = j; k < end; ++k) {
        const int move = static_cast<int>(slice[k] & 0xFFFF);
        if ((k0 && move == k0) || (k1 && move == k1)) {
            std::swap(slice[j], slice[k]);
            return true;
        }
    }
    return false;
}

// Whether a move of `stm` leaves its king safe (the moves are generated into the free
// slice of the move stack, which stays free).
bool anyLegalMove() {
    MoveList list{moveStack + moveSP, kMiddle, kMiddle, kMiddle};
    uint32_t kingCapture = 0;
    if (!generate(list, kingCapture)) return true;
    for (int j = list.first; j < list.end; ++j) {
        const int move = static_cast<int>(list.slice[j] & 0xFFFF);
        const int from = moveFrom(move);
        const int to = moveTo(move);
        const int mover = at(from);
        const int victim = at(to);
        at(to) = static_cast<uint8_t>(mover);
        at(from) = 0;
        pos[mover] = static_cast<uint8_t>(to);
        if (victim) pos[victim] = kCaptured;
        const bool safe = StupidInCheck(stm, pos[stm + kKingIndex]) == 0;
        at(from) = static_cast<uint8_t>(mover);
        at(to) = static_cast<uint8_t>(victim);
        pos[mover] = static_cast<uint8_t>(from);
        if (victim) pos[victim] = static_cast<uint8_t>(to);
        if (safe) return true;
    }
    return false;
}

uint32_t noiseBits(uint32_t newKey, uint32_t r) {
    return (newKey ^ r) * 0x2D12A16Bu;
}

uint32_t rootNoise(uint32_t newKey, uint32_t r) {
    return (noiseBits(newKey, r) >> 27) & 15;
}

// The beginner's weighing of a root move: -BeginnerNoise to +BeginnerNoise.
int beginnerNoise(uint32_t newKey, uint32_t r) {
    const uint32_t span = static_cast<uint32_t>(2 * BeginnerNoise + 1);
    return static_cast<int>((noiseBits(newKey, r) >> 12) % span) - BeginnerNoise;
}

// The beginner overlooks one capture in four.
bool beginnerOverlooks(uint32_t newKey, uint32_t r) {
    return (noiseBits(newKey, r) >> 4) % 4 == 0;
}

// The beginner looks at the replies (the captures that follow) to one move in two.
bool beginnerCareless(uint32_t newKey, uint32_t r) {
    return (noiseBits(newKey, r) >> 8) % 2 == 0;
}

// Whether the root move being searched by the beginner is played without a look at the
// replies.
bool g_careless = false;

// Restores the node's entry state on every way out.
struct NodeFrame {
    int savedRev;
    uint32_t savedKey;
    int savedEval;
    int savedMoveSP;
    NodeFrame() : savedRev(revMovCnt), savedKey(hashKeyL), savedEval(difEval), savedMoveSP(moveSP) {
        ++level;
        stm ^= kBothSides;
        ++nodeCnt;
    }
    ~NodeFrame() {
        revMovCnt = savedRev;
        hashKeyL = savedKey;
        difEval = savedEval;
        moveSP = savedMoveSP;
        --level;
        stm ^= kBothSides;
    }
    NodeFrame(const NodeFrame&) = delete;
    NodeFrame& operator=(const NodeFrame&) = delete;
};

void logIteration(int depth, int best, int V, const uint32_t* slice, int bestIndex, int first) {
    const int value = Evaluate(stm);
    char move[5] = {'-', '-', '-', '-', '\0'};
    if (bestIndex >= 0) {
        const std::string text = MoveText(static_cast<int>(slice[bestIndex] & 0xFFFF));
        std::memcpy(move, text.c_str(), 4);
    }
    QLOG("%2d %6d %6d %10" PRId64 " %c%c%c%c {%d,%d(%d,%d,%d,%d)%x, %d}", depth, best * 4,
         static_cast<int>(ElapsedMs() / 10), nodeCnt, move[0], move[1], move[2], move[3], V, value, p1, p2,
         p3, p4, static_cast<unsigned>(materialIndex), bestIndex >= 0 ? bestIndex - first : -1);
}

} // namespace

int RepetitionVerdict(uint32_t newKey, int reversiblePlies, int inCheck) {
    if (reversiblePlies <= 2) return kNoRepetition;
    const int limit = std::min(reversiblePlies, kRepStackSize - 1 - repSP);
    for (int n = 3; n <= limit; n += 2) {
        if (repStack[repSP + n] != newKey) continue;
        bool moverChecked = true;
        for (int k = 0; k <= n - 1; k += 2)
            moverChecked = moverChecked && repCheck[repSP + k];
        bool opponentChecked = inCheck != 0;
        for (int k = 1; k <= n - 2; k += 2)
            opponentChecked = opponentChecked && repCheck[repSP + k];
        if (moverChecked == opponentChecked) return 0;
        // The side that checked throughout loses by perpetual check.
        return moverChecked ? kLoss : kInfinity;
    }
    return kNoRepetition;
}

void RequestStop() {
    g_stopRequested.store(true, std::memory_order_relaxed);
}

void BeginSearch() {
    g_stopRequested.store(false, std::memory_order_relaxed);
    g_aborted = false;
}

int Search(int alpha, int beta, int lastMove, int flag, int depth) {
    if (GameOverRequested()) return kStopped;
    const bool root = depth == kRootDepth;
    NodeFrame frame;
    if (SearchAborted()) return kStopped;
    const int U = frame.savedEval;
    const uint32_t entryKey = frame.savedKey;
    const int entryRev = frame.savedRev;
    const int V = U + Evaluate(stm) + 3;
    uint32_t noise = 0;
    if (root) {
        noise = static_cast<uint32_t>(lrand48());
        std::memset(history, 0, sizeof history);
    }
    // Deeper than the move stack holds: the static value stands.
    if (level >= kMaxLevels) return V;

    // Delayed-loss window: every score leaves the node pulled one point toward V.
    if (V >= beta) beta -= 1;
    if (alpha < V) alpha -= 1;
    const auto delayed = [V](int score) { return score < V ? score + 1 : score; };

    const int z = moveFrom(lastMove);
    const int w = moveTo(lastMove);
    // A careless move of the beginner is judged by the position it makes: its replies
    // are not looked at (a king left capturable still makes the move illegal).
    if (Beginner && !root && g_careless) return kingLeftCapturable(z, w) ? kInfinity : V;
    // The root tests its king in full: its last move may be unknown (a set-up position).
    const bool inCheck = root ? StupidInCheck(stm, pos[stm + kKingIndex]) != 0 : checkedByLastMove(z, w);
    if (inCheck) depth += 1;

    const int ownAttackers = attackers(stm);
    int best = depth < 1 ? V : kLoss;
    // A side without rooks, cannons and horses may have no move at all, which loses; the
    // stand-pat value of a capture search must not hide that.
    if (depth < 1 && ownAttackers == 0 && !root && !kingLeftCapturable(z, w) && !anyLegalMove())
        return delayed(kLoss);
    if (best >= beta) return delayed(best);

    // The root plays a king capture rather than scoring it (below).
    if (!root && kingLeftCapturable(z, w)) return kInfinity;

    // The null move: not for a side without rooks, cannons and horses (passing is then
    // often all it could wish for), and in endgames a cut-off only once a reduced search
    // of this node's own moves confirms it (below).
    int verifyDepth = 0;
    if (V >= beta && !inCheck && depth >= 1 && ownAttackers > 0) {
        difEval = -U;
        revMovCnt = 0;
        const int nullDepth = std::max(0, depth - (flag < 0 ? 4 : 3));
        const int v = -Search(-beta, 1 - beta, kDummyMove, 0, nullDepth);
        difEval = U;
        revMovCnt = entryRev;
        if (g_aborted) return kStopped;
        if (v >= beta) {
            if (ownAttackers + attackers(stm ^ kBothSides) > kEndgameAttackers) return delayed(beta);
            verifyDepth = std::max(1, nullDepth);
        }
    }

    MoveList list{moveStack + moveSP, kMiddle, kMiddle, kMiddle};
    moveSP += kMoveSlice;
    uint32_t kingCapture = 0;
    if (!generate(list, kingCapture)) {
        if (root) gameMove = static_cast<int>(kingCapture & 0xFFFF);
        return kInfinity;
    }
    uint32_t* slice = list.slice;
    const int end = depth < 1 ? list.middle : list.end;

    const int D = std::max(1, depth);
    int d;
    if (root)
        d = 1;
    else if (flag >= 1)
        d = (D & 1) ? 1 : 2;
    else
        d = D > 2 ? 1 : D;
    const int increment = (flag > 0 && !root) ? 2 : 1;
    int phase = 3;
    int bestIndex = -1;
    int lastBest = kLoss;
    int lastBestMove = 0;

    while (d <= D) {
        int a = alpha;
        best = kLoss;
        if (depth < 1) {
            best = V;
            a = std::max(a, V);
        }
        bestIndex = -1;
        for (int j = list.first; j < end; ++j) {
            if (phase != 0) {
                if (j < list.middle) {
                    selectCapture(slice, j, list.middle);
                } else if (phase > 1 && selectKiller(slice, j, end)) {
                    phase -= 1;
                } else {
                    selectQuietGroup(slice, j, end);
                    phase = 0;
                }
            }
            const int childFlag = phase != 0 ? ((j == list.first && (lastMove != 0 || root)) ? 2 : 0) : -1;
            const int move = static_cast<int>(slice[j] & 0xFFFF);
            const int from = moveFrom(move);
            const int to = moveTo(move);
            const int mover = at(from);
            const int victim = at(to);
            const uint32_t newKey = entryKey ^ key(mover, from) ^ key(mover, to) ^ key(victim, to);

            int score = 0;
            bool searched = true;
            if (victim != 0 || (kindOf(mover) == Kind::Pawn && rowOf(from) != rowOf(to))) {
                revMovCnt = 0;
            } else {
                revMovCnt = entryRev + 1;
                const int verdict = RepetitionVerdict(newKey, entryRev, inCheck);
                if (verdict != kNoRepetition) {
                    score = verdict;
                    searched = false;
                }
            }
            if (searched) {
                const bool overlooked = root && Beginner && victim && beginnerOverlooks(newKey, noise);
                difEval = -(U + pst(mover, to) - pst(mover, from) + (overlooked ? 0 : pst(victim, to)));
                if (root && Randomize && GamePtr <= 7)
                    difEval += static_cast<int>(rootNoise(newKey, noise)) - 8;
                if (root && Beginner) {
                    difEval += beginnerNoise(newKey, noise);
                    g_careless = beginnerCareless(newKey, noise);
                }
                --repSP;
                repStack[repSP] = newKey;
                repCheck[repSP] = inCheck ? 1 : 0;
                hashKeyL = newKey;
                materialIndex -= mval[victim];
                at(to) = static_cast<uint8_t>(mover);
                at(from) = 0;
                pos[mover] = static_cast<uint8_t>(to);
                if (victim) pos[victim] = kCaptured;

                if ((inCheck || indexOf(mover) == kKingIndex) && StupidInCheck(stm, pos[stm + kKingIndex]))
                    score = kLoss;
                else
                    score = -Search(-beta, -a, move, childFlag, d - 1);

                at(from) = static_cast<uint8_t>(mover);
                at(to) = static_cast<uint8_t>(victim);
                pos[mover] = static_cast<uint8_t>(from);
                if (victim) pos[victim] = static_cast<uint8_t>(to);
                materialIndex += mval[victim];
                repStack[repSP] = 0;
                repCheck[repSP] = 0;
                ++repSP;
                // A move whose search was cut short has no score.
                if (g_aborted) break;
            }

            if (score > best) {
                best = score;
                bestIndex = j;
            }
            if (score > a) {
                if (score >= beta) {
                    if (victim == 0 && killer[level][0] != move) {
                        killer[level][1] = killer[level][0];
                        killer[level][0] = move;
                    }
                    history[to + 256 * from] += d * d;
                    break;
                }
                a = score;
            }
            if (root && ElapsedMs() > tlim2) break;
        }

        if (g_aborted) {
            if (!root) return kStopped;
            // The best of the moves searched in full this iteration, else the last
            // iteration's choice.
            if ((bestIndex < 0 || best <= kLoss) && lastBestMove != 0) {
                gameMove = lastBestMove;
                return delayed(lastBest);
            }
            break;
        }
        if (root) {
            if (Post) logIteration(d, best, V, slice, bestIndex, list.first);
            if (GameOverRequested() || ElapsedMs() > tlim || d >= MaxDepth || d >= 19999 - 2 * best ||
                d >= 20000 + 2 * best)
                break;
        }
        // The null move's cut-off holds once the reduced search also fails high.
        if (verifyDepth > 0 && d >= verifyDepth && best >= beta) return delayed(best);
        if (d < D && bestIndex > list.first) {
            const uint32_t word = slice[bestIndex];
            std::memmove(slice + list.first + 1, slice + list.first,
                         static_cast<size_t>(bestIndex - list.first) * sizeof slice[0]);
            slice[list.first] = word;
            bestIndex = list.first;
        }
        if (root && bestIndex >= 0) {
            lastBest = best;
            lastBestMove = static_cast<int>(slice[bestIndex] & 0xFFFF);
        }
        const int done = d;
        if (!root && flag <= 0)
            d = std::max(d, D - 1) + 1;
        else
            d += increment;
        // A null-move cut-off waiting for confirmation gets its reduced search.
        if (verifyDepth > done && d > verifyDepth) d = verifyDepth;
    }

    if (root) {
        // A stopped game leaves no move to play.
        if (GameOverRequested()) return kStopped;
        if (bestIndex >= 0) gameMove = static_cast<int>(slice[bestIndex] & 0xFFFF);
    }
    return delayed(best);
}

} // namespace kite
