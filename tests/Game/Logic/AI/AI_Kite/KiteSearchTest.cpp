/*
 * Checks Kite's search from two entries: a single node called with a chosen window and depth, and
 * the whole root search through `GenerateNextMove`. Positions come from FEN text or from moves
 * replayed after `InitGame`, and the expected results are exact scores, node counts, log lines or
 * move strings. Mates are confirmed by `GameRule`, which knows nothing of Kite's scores. The
 * engine lives in globals, so each test sets up its own position first and puts back switches such
 * as `Post` and `Randomize` afterwards.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteSearch.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteEval.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

using namespace kite;

namespace {

// Runs a search node for `Side` as the tests' caller (the root's parent would).
int searchNode(int alpha, int beta, int lastMove, int flag, int depth) {
    // The node starts with `stm` on the opponent of `Side`, the player who made `lastMove`.
    stm = Side ^ kBothSides;
    // Counted from zero for each call, so a test can tell a node that returned at once (1) from
    // one that searched on.
    nodeCnt = 0;
    Ticks = NowMs();
    return Search(alpha, beta, lastMove, flag, depth);
}

// Files and rows count from 0 at a0, red's left corner: move(2, 1, 4, 2) is c1 to e2.
int move(int fx, int fy, int tx, int ty) {
    return packMove(square(fx, fy), square(tx, ty));
}

struct KingCaptureCase {
    const char* fen; // black to move, after red's (illegal) last move
    int lastMove;
    const char* what;
};

// Every position already holds red's illegal move, and `lastMove` tells the node which one it was.
// In the fourth case the advisor went from f1 to e2, so the black horse on g1 is no longer blocked
// at f1 and reaches the king on e0.
TEST(KiteSearch, CapturableKingScoresPlus10000) {
    const KingCaptureCase cases[] = {
        {"3k5/9/4c4/9/9/9/9/4H4/9/4K4 b", move(2, 1, 4, 2), "red horse stepped in front of a black cannon"},
        {"3k5/9/4r4/9/9/9/9/2H6/9/4K4 b", move(4, 1, 2, 2), "red horse uncovered its king to a black rook"},
        {"4k4/9/9/9/2H6/9/9/9/9/4K4 b", move(4, 4, 2, 5), "red horse left the kings facing each other"},
        {"3k5/9/9/9/9/9/9/4A4/6h2/4K4 b", move(5, 1, 4, 2), "red advisor freed a black horse's leg"},
        {"3k5/9/9/9/4r4/9/9/9/9/4K4 b", move(3, 0, 4, 0), "red king stepped onto a rook's file"},
    };
    for (const KingCaptureCase& c : cases) {
        ASSERT_TRUE(kitetest::setupFen(c.fen)) << c.fen;
        // With the window fully open the score can't be a mere bound.
        EXPECT_EQ(searchNode(-kInfinity, kInfinity, c.lastMove, 0, 2), kInfinity) << c.what;
    }
}

// The counterpart of the king captures: after an ordinary opening move the score must stay within
// normal evaluation range, so a false king capture would show at once.
TEST(KiteSearch, LegalLastMoveDoesNotScoreAKingCapture) {
    InitGame();
    OnOpponentMove("h2e2");
    const int score = searchNode(-kInfinity, kInfinity, gameMove, 0, 2);
    EXPECT_LT(score, 1000);
    EXPECT_GT(score, -1000);
}

TEST(KiteSearch, RootPlaysAKingCapture) {
    ASSERT_TRUE(kitetest::setupFen("3k5/9/4c4/9/9/9/9/4H4/9/4K4 b"));
    // The position is read from FEN, with no move played, so the last move is filled in by hand.
    gameMove = move(2, 1, 4, 2);
    Post = 0;
    const std::string text = GenerateNextMove();
    Post = 1;
    // The root plays the capture instead of only scoring it.
    EXPECT_EQ(text, "e7e0");
}

TEST(KiteSearch, QuiescenceStandsPatWhenTheStaticValueReachesBeta) {
    InitGame();
    OnOpponentMove("h2e2"); // black can now capture on several points
    // Beta is set to exactly this value, which tests the boundary: reaching beta is enough,
    // exceeding it is not required.
    const int V = difEval + Evaluate(Side) + 3;
    const int before = moveSP;
    EXPECT_EQ(searchNode(-kInfinity, V, gameMove, 0, 0), V);
    EXPECT_EQ(nodeCnt, 1);
    // An unchanged `moveSP` shows that no moves were left on the move stack.
    EXPECT_EQ(moveSP, before);
    // Below the static value the node searches its captures.
    OnOpponentMove("h9g7");
    // The horse now on g7 covers e6 through the empty point f7, so the cannon's capture there can
    // be answered.
    OnOpponentMove("e2e6"); // the cannon takes the centre pawn: black may recapture
    searchNode(-kInfinity, kInfinity, gameMove, 0, 0);
    EXPECT_GT(nodeCnt, 1);
}

TEST(KiteSearch, StoppedGameReturnsAtOnce) {
    InitGame();
    std::atomic<bool> stop{true};
    SetGameOverFlag(&stop);
    EXPECT_EQ(searchNode(-kInfinity, kInfinity, 0, 0, 4), kStopped);
    // The stop is noticed before the node is counted.
    EXPECT_EQ(nodeCnt, 0);
    // The flag is a local variable; the engine must let go of its address before the test returns.
    SetGameOverFlag(nullptr);
}

// ---- mates, checked with GameRule ----

bool mated(GameRule& rule, int side) {
    // No check test is needed: in xiangqi a side without a legal move has lost, stalemate
    // included.
    return rule.GenMove(side).empty();
}

bool mateInOne(GameRule& rule, int side) {
    for (const auto& m : rule.GenMove(side)) {
        rule.move(m);
        const bool done = mated(rule, 1 - side);
        // Taken back before the result is returned, so the caller's board is unchanged on success
        // too.
        rule.undo();
        if (done) return true;
    }
    return false;
}

// Whether every reply of the opponent to the position allows a mate in one.
bool everyReplyAllowsMate(GameRule& rule, int side) {
    // `side` is the mating side, so the replies are those of the other one. With no reply at all
    // the mate is already on the board.
    const auto replies = rule.GenMove(1 - side);
    if (replies.empty()) return true;
    for (const auto& r : replies) {
        rule.move(r);
        const bool ok = mateInOne(rule, side);
        rule.undo();
        if (!ok) return false;
    }
    return true;
}

struct Iteration {
    int depth;
    int score; // the logged best x 4, divided back
};

// The root's iteration log lines.
std::vector<Iteration> iterations(const kitetest::LogCapture& log) {
    std::vector<Iteration> out;
    for (const std::string& m : log.messages()) {
        // An iteration line has both braces and begins with two integers, depth and score; other
        // messages are dropped. A score logged as 400 comes back as 100.
        if (m.find('{') == std::string::npos || m.find('}') == std::string::npos) continue;
        std::istringstream in(m);
        Iteration it{};
        if (in >> it.depth >> it.score) out.push_back({it.depth, it.score / 4});
    }
    return out;
}

struct MateCase {
    const char* fen;
    // Mate in one takes 1 ply, mate in two takes 3: the winner's two moves and the reply between
    // them.
    int plies; // 2k - 1
    const char* what;
};

TEST(KiteSearch, MateInKStopsTheRootOnceFound) {
    const MateCase cases[] = {
        {"3k5/R8/9/9/9/9/9/9/9/5K2R r", 1, "two rooks, mate in one"},
        {"3k5/9/R8/9/9/9/9/9/9/5K2R r", 3, "two rooks, mate in two"},
        {"5k2r/9/9/9/9/9/9/9/r8/3K5 b", 1, "black's two rooks, mate in one"},
    };
    for (const MateCase& c : cases) {
        GameRule rule;
        const int side = rule.readFEN(c.fen);
        ASSERT_GE(side, 0);
        // `GameRule` confirms the table first: the mate in two must not also allow a mate in one.
        ASSERT_EQ(c.plies == 1, mateInOne(rule, side)) << c.what;
        ASSERT_TRUE(kitetest::setupFen(c.fen));
        SetMaxDepth(12);
        // One move left on a clock of 2^30 ms puts the time limit hours away, so depth or a mate
        // ends the search.
        MovesLeft = 1;
        TimeLeft = 1 << 30;
        // Root noise would disturb the exact scores compared below.
        Randomize = 0;
        std::string text;
        std::vector<Iteration> its;
        {
            // The log is parsed inside this block, while the capture still exists.
            kitetest::LogCapture log;
            text = GenerateNextMove();
            its = iterations(log);
        }
        // Restored ahead of the assertions, since a failing ASSERT leaves the test at once.
        Randomize = 1;
        ASSERT_FALSE(its.empty()) << c.what;
        // The first iteration deep enough for the mate in k that scores it ends the
        // search. A shallower one may see it already: a lone king without a move is
        // recognised at the leaves.
        const int mateScore = kInfinity - (c.plies + 1) / 2;
        EXPECT_EQ(its.back().score, mateScore) << c.what;
        EXPECT_GE(its.back().depth, c.plies) << c.what;
        // Ending short of `MaxDepth` shows that the mate stopped the search, not the depth limit.
        EXPECT_LT(its.back().depth, MaxDepth) << c.what;
        for (size_t i = 0; i + 1 < its.size(); ++i)
            EXPECT_TRUE(its[i].score < mateScore || its[i].depth < c.plies) << c.what;
        if (c.plies == 1) {
            EXPECT_EQ(its.back().depth, 1) << c.what;
        }
        auto m = kitetest::legalMove(rule, side, text);
        ASSERT_TRUE(m) << c.what << ": " << text;
        rule.move(m);
        if (c.plies == 1)
            EXPECT_TRUE(mated(rule, 1 - side)) << c.what << ": " << text;
        else
            EXPECT_TRUE(everyReplyAllowsMate(rule, side)) << c.what << ": " << text;
    }
}

// ---- repetitions ----

// The key the game would reach with `text`, taken back at once.
uint32_t keyAfter(const char* text) {
    OnOpponentMove(text);
    const uint32_t k = hashKeyL;
    UnMakeMove();
    return k;
}

TEST(KiteRepetition, PerpetualCheckerLosesAndQuietShufflingDraws) {
    // The red rook checks on rank 9 and rank 8 in turn while the black king steps.
    ASSERT_TRUE(kitetest::setupFen("3k5/R8/9/9/9/9/9/9/9/5K3 r"));
    // These four plies lead back to the starting position, so another a8a9 repeats the position
    // reached after the first one.
    for (const char* text : {"a8a9", "d9d8", "a9a8", "d8d9"})
        OnOpponentMove(text);
    EXPECT_EQ(RepetitionVerdict(keyAfter("a8a9"), revMovCnt, StupidInCheck(Side, pos[Side])), -kInfinity);
    // The checked side repeating wins: the other side checked throughout.
    OnOpponentMove("a8a9");
    EXPECT_EQ(RepetitionVerdict(keyAfter("d9d8"), revMovCnt, StupidInCheck(Side, pos[Side])), kInfinity);

    // From a1 and a2 the rook never attacks the king on rank 9, so the same four-ply cycle
    // contains no check.
    ASSERT_TRUE(kitetest::setupFen("3k5/9/9/9/9/9/9/9/R8/5K3 r"));
    for (const char* text : {"a1a2", "d9e9", "a2a1", "e9d9"})
        OnOpponentMove(text);
    EXPECT_EQ(RepetitionVerdict(keyAfter("a1a2"), revMovCnt, StupidInCheck(Side, pos[Side])), 0);
    // A different move repeats nothing.
    EXPECT_EQ(RepetitionVerdict(keyAfter("a1a3"), revMovCnt, StupidInCheck(Side, pos[Side])), kNoRepetition);
}

// Offsets count from `repSP`, larger ones lying further back. Even offsets hold the mover's
// checks, odd ones the opponent's.
struct VerdictCase {
    int matchOffset;
    int reversiblePlies;
    std::vector<int> checkOffsets; // repCheck entries set
    int inCheck;
    int expected;
    const char* what;
};

// A match at offset 3 closes a cycle of four plies: it counts with 4 reversible plies but not with
// 2. Offset 5 closes six plies and likewise fails with 4. To lose, the mover must have checked at
// every even offset inside the cycle, 0 and 2 for the shorter one.
TEST(KiteRepetition, VerdictTable) {
    const uint32_t k = 0xC0FFEE;
    const VerdictCase cases[] = {
        {3, 4, {0, 2}, 0, -kInfinity, "mover checked with both moves"},
        {3, 4, {}, 0, 0, "nobody checked"},
        {3, 4, {0, 1, 2}, 1, 0, "both sides checked"},
        {3, 4, {1}, 1, kInfinity, "only the opponent checked"},
        {3, 4, {0}, 0, 0, "mover checked once of twice"},
        {3, 2, {0, 2}, 0, kNoRepetition, "too few reversible plies"},
        {2, 4, {0, 2}, 0, kNoRepetition, "same key with the other side to move"},
        {5, 6, {0, 2, 4}, 0, -kInfinity, "six-ply cycle of checks"},
        {5, 4, {0, 2, 4}, 0, kNoRepetition, "cycle older than the last irreversible move"},
    };
    for (const VerdictCase& c : cases) {
        // Starts each case afresh: the second one expects no checks where the first one marked
        // offsets 0 and 2.
        InitGame();
        repSP = 990;
        repStack[repSP + c.matchOffset] = k;
        for (int o : c.checkOffsets)
            repCheck[repSP + o] = 1;
        EXPECT_EQ(RepetitionVerdict(k, c.reversiblePlies, c.inCheck), c.expected) << c.what;
    }
    // Removes the hand-made stack position and entries from the shared state.
    InitGame();
}

// ---- root noise ----

std::string rootMoveWithSeed(const std::vector<const char*>& moves, long seed) {
    // The engine is rebuilt from the same fixed seed on every call, so differing replies can come
    // from `seed` alone.
    srand48(4242);
    DeInitEngine();
    InitGame();
    for (const char* text : moves)
        OnOpponentMove(text);
    SetMaxDepth(2);
    MovesLeft = 1;
    TimeLeft = 1 << 30;
    // Seeded last, so random draws made during setup can't shift those of the search.
    srand48(seed);
    return GenerateNextMove();
}

TEST(KiteSearch, RootNoiseOnlyInTheFirstEightPlies) {
    std::set<std::string> opening;
    for (long seed = 1; seed <= 24; ++seed)
        opening.insert(rootMoveWithSeed({}, seed));
    // Among 24 seeds at least two must choose different first moves.
    EXPECT_GT(opening.size(), 1u);

    // Four moves by each side, just enough to pass the noisy opening; from here all eight seeds
    // must agree.
    const std::vector<const char*> eightPlies = {"h2e2", "h9g7", "h0g2", "i9h9",
                                                 "i0h0", "b7b3", "b0c2", "b9c7"};
    std::set<std::string> later;
    for (long seed = 1; seed <= 8; ++seed)
        later.insert(rootMoveWithSeed(eightPlies, seed));
    EXPECT_EQ(later.size(), 1u);
}

} // namespace
