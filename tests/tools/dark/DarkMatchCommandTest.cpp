// quorlin-tool dark-match, run as a program: a tally of games between two strengths of
// the dark-chess engine, the same for the same seed, and exit status 2 for bad arguments.
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <cstdio>

using testsupport::runTool;
using testsupport::splitLines;

TEST(DarkMatchCommand, TalliesEveryGameAndPlaysTheSameGamesForTheSameSeed) {
    const auto match = [](const char* jobs) {
        return runTool(QUORLIN_TOOL_PATH,
                       {"dark-match", "--strengths", "2,1", "--games", "6", "--jobs", jobs, "--seed", "5"});
    };
    const auto first = match("2");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto lines = splitLines(first.out);
    ASSERT_EQ(lines.size(), 2u) << first.out;
    int wins = -1, draws = -1, losses = -1;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "strength 2 vs 1: 6 games, +%d =%d -%d", &wins, &draws, &losses),
              3)
        << lines[0];
    EXPECT_EQ(wins + draws + losses, 6);
    // The deals and the engines' tie-breaks come from the seed alone, whatever the jobs.
    const auto second = match("3");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(splitLines(second.out)[0], lines[0]);
}

TEST(DarkMatchCommand, RefusesBadArgumentsWithTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"dark-match", "--strengths", "4,1"}, {"dark-match", "--strengths", "21"},
        {"dark-match", "--games", "0"},       {"dark-match", "--games"},
        {"dark-match", "--jobs", "x"},        {"dark-match", "--fast"},
    };
    for (const auto& args : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_NE(r.err.find("dark-match"), std::string::npos) << args.back() << ": " << r.err;
    }
}
