// The ladder: its Elo estimate of a match score, and the ladder program on quick matches
// (the random and greedy players and the first boss), its table and its errors.
#include "tools/ladder/LadderElo.h"

#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ladder;
using testsupport::runTool;
using testsupport::splitLines;

namespace {

TEST(LadderElo, ScoresToEloDifferences) {
    // The values follow 400 * log10(p / (1 - p)): 0.75 gives 400 * log10(3), about 190.85. At 0
    // and 1 that formula runs to infinity, so the limit is expected instead.
    const struct {
        double fraction;
        double elo;
    } cases[] = {{0.5, 0},      {0.75, 190.85},    {0.25, -190.85},
                 {0.9, 381.70}, {0.0, -kEloLimit}, {1.0, kEloLimit}};
    for (const auto& c : cases)
        EXPECT_NEAR(eloOfScore(c.fraction), c.elo, 0.01) << c.fraction;
}

TEST(LadderElo, TheIntervalNarrowsWithMoreGamesAndWidensWithDecisiveOnes) {
    const EloEstimate few = estimateElo({30, 10, 10});
    // The counts are wins, draws and losses. Both samples score 70 %, (30 + 5) / 50 and (300 + 50)
    // / 500, so the estimates must agree and only the width may differ.
    const EloEstimate many = estimateElo({300, 100, 100});
    EXPECT_NEAR(few.elo, many.elo, 1e-9);
    EXPECT_LT(few.low, few.elo);
    EXPECT_GT(few.high, few.elo);
    // Ten times the games should narrow the interval by about the square root of 10, roughly 3.2;
    // 2.5 leaves room for the curve of the Elo scale.
    EXPECT_GT(few.high - few.low, 2.5 * (many.high - many.low));
    // 60 % from draws alone is surer than 60 % from wins and losses.
    const EloEstimate drawn = estimateElo({20, 80, 0});
    // Both score 60 %, but the spread per game is 0.2 with the draws and about 0.49 without them.
    const EloEstimate decisive = estimateElo({60, 0, 40});
    EXPECT_NEAR(drawn.elo, decisive.elo, 1e-9);
    EXPECT_LT(drawn.high - drawn.low, decisive.high - decisive.low);
    // 50 wins, 50 losses: +-1.96 * 0.05 of score, about +-70 Elo.
    const EloEstimate even = estimateElo({50, 0, 50});
    // The upper score 0.598 gives 400 * log10(0.598 / 0.402), about 69, inside the tolerance of
    // 0.5.
    EXPECT_NEAR(even.high, 69.4, 0.5);
    EXPECT_NEAR(even.low, -69.4, 0.5);
    // With no games there is no score to divide out, and the text must still be a plain zero.
    EXPECT_EQ(eloText(estimateElo({0, 0, 0})), "+0 (+0 ... +0)");
    // A perfect score puts the estimate and both bounds at the limit, which the text shows as ">".
    EXPECT_EQ(eloText(estimateElo({10, 0, 0})), ">+999 (>+999 ... >+999)");
}

TEST(LadderProgram, PlaysQuickMatchesToTheEndWithLegalMovesOnly) {
    const auto r = runTool(QUORLIN_LADDER_PATH,
                           {"--games", "4", "--jobs", "2", "--matches", "random-greedy,random-boss1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int rows = 0;
    for (const auto& line : splitLines(r.out)) {
        // Matches the start of a table row up to its games column, so the results, which this test
        // does not fix, stay out of it.
        if (line.rfind("| random | greedy | 4 |", 0) == 0 || line.rfind("| random | boss1 | 4 |", 0) == 0)
            ++rows;
        // The referee refused no reply and every game was played out.
        EXPECT_EQ(line.find("illegal"), std::string::npos) << line;
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
    EXPECT_EQ(rows, 2) << r.out;
    // Two pairings of 4 games make 8; the 2 is the --jobs value.
    EXPECT_NE(r.out.find("8 of 8 games, 2 in parallel"), std::string::npos) << r.out;
    int games = 0;
    // Progress goes to standard error, one line starting with "game " for each game, apart from
    // the table on standard output.
    for (const auto& line : splitLines(r.err))
        games += line.rfind("game ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(games, 8) << r.err;
}

TEST(LadderProgram, RefusesBadArguments) {
    // Each line carries one option, so a refusal can be traced to it: among them a pairing without
    // a second player, a count that is no number and a count of zero.
    const std::vector<std::vector<std::string>> cases = {{"--matches", "boss7-boss1"},
                                                         {"--matches", "random"},
                                                         {"--games", "x"},
                                                         {"--jobs", "0"},
                                                         {"--color"}};
    for (const auto& args : cases) {
        const auto r = runTool(QUORLIN_LADDER_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("usage: quorlin-ladder"), std::string::npos) << r.err;
    }
}

} // namespace
