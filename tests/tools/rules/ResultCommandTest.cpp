// quorlin-tool result, run as a program: one line telling how the game stands after the
// moves, and exit status 2 with the reason for a move that cannot be played.
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

using testsupport::runTool;

namespace {

// Black king d9, red rook i8, red king f0, red to move: the rook checks on rows 9 and 8
// in turn while the king steps between d9 and d8.
const char* const kRookChecks = "3k5/8R/9/9/9/9/9/9/9/5K3 r";
const std::vector<std::string> kCheckCycle = {"i8i9", "d9d8", "i9i8", "d8d9"};

// Red rook a0, red king e0, black king d9, red to move; then fifty plies without a capture
// or a check and no position three times: the rook walks up file a, down b, up c, down f
// (never on file d, nor above row 6) while the king steps d9 d8 d7 d8 d9 and again.
const char* const kQuietFen = "3k5/9/9/9/9/9/9/9/9/R3K4 r";
std::vector<std::string> quietPlies(size_t plies) {
    const char* const rook[] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "b6", "b5", "b4", "b3", "b2", "b1",
                                "b0", "c0", "c1", "c2", "c3", "c4", "c5", "c6", "f6", "f5", "f4", "f3", "f2"};
    const char* const king[] = {"d9d8", "d8d7", "d7d8", "d8d9"};
    std::vector<std::string> moves;
    for (size_t n = 0; moves.size() < plies; ++n) {
        moves.push_back(std::string(rook[n]) + rook[n + 1]);
        if (moves.size() < plies) moves.push_back(king[n % 4]);
    }
    return moves;
}

std::vector<std::string> resultArgs(const char* fen, std::vector<std::string> moves) {
    std::vector<std::string> args = {"result"};
    if (fen) args.insert(args.end(), {"--fen", fen});
    args.insert(args.end(), moves.begin(), moves.end());
    return args;
}

} // namespace

TEST(ResultCommand, PrintsTheRulesVerdictAfterTheMovesOnOneLine) {
    struct Case {
        const char* name;
        const char* fen; // null: the start position
        std::vector<std::string> moves;
        std::string line;
    };
    std::vector<std::string> twoCycles = kCheckCycle;
    twoCycles.insert(twoCycles.end(), kCheckCycle.begin(), kCheckCycle.end());
    const Case cases[] = {
        {"start", nullptr, {}, "ongoing"},
        {"opening", nullptr, {"h2e2", "h9g7", "h0g2"}, "ongoing"},
        {"checkmate", "3k5/R8/1R7/9/9/9/9/9/9/5K3 r", {"b7b9"}, "red wins: checkmate"},
        {"mated already", "R2k5/R8/9/9/9/9/9/9/9/5K3 b", {}, "red wins: checkmate"},
        {"stalemate", "3k5/R8/9/9/4R4/9/9/9/9/5K3 b", {}, "red wins: stalemate"},
        {"perpetual check", kRookChecks, twoCycles, "black wins: perpetual check"},
        {"one cycle", kRookChecks, kCheckCycle, "ongoing"},
        {"repetition",
         "3k5/9/9/9/9/9/9/9/9/R3K4 r",
         {"e0e1", "d9d8", "e1e0", "d8d9", "e0e1", "d9d8", "e1e0", "d8d9"},
         "draw: repetition"},
        {"material", "3k5/9/9/9/9/9/9/9/9/3AK4 r", {}, "draw: material"},
        {"move limit", kQuietFen, quietPlies(50), "draw: move limit"},
        {"one ply short of the move limit", kQuietFen, quietPlies(49), "ongoing"},
        // The same games with the colours changed.
        {"black mates", "5k3/9/9/9/9/9/9/1r7/r8/3K5 b", {"b2b0"}, "black wins: checkmate"},
        {"black checks for ever",
         "5k3/9/9/9/9/9/9/9/8r/3K5 b",
         {"i1i0", "d0d1", "i0i1", "d1d0", "i1i0", "d0d1", "i0i1", "d1d0"},
         "red wins: perpetual check"},
    };
    for (const Case& c : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, resultArgs(c.fen, c.moves));
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.line + "\n") << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }
}

TEST(ResultCommand, AMoveThatCannotBePlayedEndsWithStatus2AndItsReason) {
    struct Case {
        const char* fen;
        std::vector<std::string> moves;
        std::string why;
    };
    std::vector<std::string> pastTheEnd = kCheckCycle;
    pastTheEnd.insert(pastTheEnd.end(), kCheckCycle.begin(), kCheckCycle.end());
    pastTheEnd.push_back("i8i9");
    const Case cases[] = {
        {nullptr, {"h2e2", "h2e2"}, "move 2 'h2e2': no piece stands on h2"},
        {nullptr, {"h7e7"}, "move 1 'h7e7': the piece on h7 is black's and red is to move"},
        {nullptr, {"h2h8"}, "move 1 'h2h8': not a legal move for red here"},
        {nullptr, {"h2e"}, "move 1 'h2e': not a move (four characters: a file a-i and a rank 0-9, twice)"},
        // Leaving the king in check.
        {"5k3/9/9/9/9/9/9/9/5r3/4K4 r", {"e0f0"}, "move 1 'e0f0': not a legal move for red here"},
        {kRookChecks, pastTheEnd, "move 9 'i8i9': the game is over (black wins: perpetual check)"},
        {"3k5/R8/1R7/9/9/9/9/9/9/5K3 b",
         {"b7b9"},
         "move 1 'b7b9': the piece on b7 is red's and black is to move"},
    };
    for (const Case& c : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, resultArgs(c.fen, c.moves));
        EXPECT_EQ(r.exitCode, 2) << c.why;
        EXPECT_EQ(r.out, "") << c.why;
        EXPECT_EQ(r.err, "quorlin-tool: result: " + c.why + "\n");
    }
}

TEST(ResultCommand, BadArgumentsAreRefusedWithStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {"result", "--fen"}, {"result", "--fen", "3k5/9 r"}, {"result", "--depth", "3"}};
    for (const auto& args : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("quorlin-tool: result: ", 0), 0u) << r.err;
    }
}
