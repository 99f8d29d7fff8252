// The committed winning lines (res/FENSolutions) against the committed list (res/FEN):
// one line per position, of the length the list claims, and each a forced mate against
// best defence: at every red move the mate prover finds a win in exactly the moves left,
// the line's red move wins against every reply, and the line's black reply holds out
// longest.
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/MateProver.h"
#include "Classes/Game/Logic/SolutionList.h"
#include "tests/support/SetPositions.h"

#include <gtest/gtest.h>

namespace {

const std::vector<testsupport::SetPosition>& committed() {
    static const auto positions = testsupport::committedSetPositions();
    return positions;
}

} // namespace

TEST(SetPositionSolutions, OneLineForEachOfTheHundredTwentyPositions) {
    std::vector<SolutionList::Line> lines;
    std::string error;
    ASSERT_TRUE(SolutionList::parse(testsupport::setPositionFile("FENSolutions"), lines, error)) << error;
    ASSERT_EQ(committed().size(), 120u);
    ASSERT_EQ(lines.size(), committed().size());
    for (size_t i = 0; i < committed().size(); ++i)
        EXPECT_EQ(lines[i].length, committed()[i].claimed) << "FEN" << i + 1;
}

class SetPositionSolution : public ::testing::TestWithParam<int> {};

TEST_P(SetPositionSolution, IsALegalForcedMateOfTheStatedLengthAgainstBestDefence) {
    const int k = GetParam();
    ASSERT_LE(static_cast<size_t>(k), committed().size());
    const std::string& fen = committed()[k - 1].fen;
    const SolutionList::Line& line = committed()[k - 1].line;
    ASSERT_EQ(line.length, committed()[k - 1].claimed) << "FEN" << k;
    ASSERT_EQ(SolutionList::problem(fen, line), "") << "FEN" << k;

    FastBoard board;
    ASSERT_TRUE(board.load(fen));
    MateProver prover;
    for (size_t i = 0; i < line.moves.size(); i += 2) {
        const int left = line.length - static_cast<int>(i / 2);
        ASSERT_EQ(prover.solve(board, left), left) << "FEN" << k << " before move " << i + 1;
        ASSERT_TRUE(board.play(line.moves[i].from, line.moves[i].to));
        FastBoard::MoveList replies;
        board.legalMoves(replies);
        if (i + 1 == line.moves.size()) {
            EXPECT_EQ(replies.size, 0) << "FEN" << k << ": the last move does not mate";
            break;
        }
        for (int r = 0; r < replies.size; ++r) {
            board.make(replies.moves[r]);
            const int after = prover.solve(board, left - 1);
            board.unmake(replies.moves[r]);
            EXPECT_GE(after, 1) << "FEN" << k << ": move " << i + 1 << " does not win against every reply";
        }
        ASSERT_TRUE(board.play(line.moves[i + 1].from, line.moves[i + 1].to));
        EXPECT_EQ(prover.solve(board, left - 1), left - 1)
            << "FEN" << k << ": black's move " << i + 2 << " is not a longest defence";
    }
    EXPECT_FALSE(prover.aborted());
}

INSTANTIATE_TEST_SUITE_P(Committed, SetPositionSolution, ::testing::Range(1, 121));
