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
