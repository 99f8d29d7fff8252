// The committed winning lines (res/FENSolutions) against the committed list (res/FEN):
// one line per position, of the length the list claims, and each a forced mate against
// best defence: at every red move the mate prover finds a win in exactly the moves left,
// the line's red move wins against every reply, and the line's black reply holds out
// longest.
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/MateProver.h"
#include "Classes/Game/Logic/SolutionList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

struct Listed {
    std::string fen;
    int claimed = 0;
};

std::string readResource(const std::string& name) {
    std::ifstream in(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::vector<Listed>& listed() {
    static const std::vector<Listed> entries = [] {
        std::vector<Listed> out;
        const std::string text = readResource("FEN");
        const std::regex item(R"re(// FEN[0-9]+: mate in ([0-9]+)[^\n]*\n"FEN[0-9]+" = "([^"]+)";)re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator();
             ++it)
            out.push_back({(*it)[2], std::stoi((*it)[1])});
        return out;
    }();
    return entries;
}

const std::vector<SolutionList::Line>& shipped() {
    static const std::vector<SolutionList::Line> lines = [] {
        std::vector<SolutionList::Line> out;
        std::string error;
        EXPECT_TRUE(SolutionList::parse(readResource("FENSolutions"), out, error)) << error;
        return out;
    }();
    return lines;
}

// Plays the legal move from -> to; false when there is none.
bool play(FastBoard& board, const SolutionList::Move& m, FastBoard::Move& made) {
    FastBoard::MoveList legal;
    board.legalMoves(legal);
    for (int i = 0; i < legal.size; ++i)
        if (legal.moves[i].from == m.from && legal.moves[i].to == m.to) {
            made = legal.moves[i];
            board.make(made);
            return true;
        }
    return false;
}

} // namespace

TEST(SetPositionSolutions, OneLineForEachOfTheHundredTwentyPositions) {
    ASSERT_EQ(listed().size(), 120u);
    ASSERT_EQ(shipped().size(), listed().size());
    for (size_t i = 0; i < listed().size(); ++i)
        EXPECT_EQ(shipped()[i].length, listed()[i].claimed) << "FEN" << i + 1;
}

class SetPositionSolution : public ::testing::TestWithParam<int> {};

TEST_P(SetPositionSolution, IsALegalForcedMateOfTheStatedLengthAgainstBestDefence) {
    const int k = GetParam();
    ASSERT_LE(static_cast<size_t>(k), shipped().size());
    const std::string& fen = listed()[k - 1].fen;
    const SolutionList::Line& line = shipped()[k - 1];
    ASSERT_EQ(SolutionList::problem(fen, line), "") << "FEN" << k;

    FastBoard board;
    ASSERT_TRUE(board.load(fen));
    MateProver prover;
    for (size_t i = 0; i < line.moves.size(); i += 2) {
        const int left = line.length - static_cast<int>(i / 2);
        ASSERT_EQ(prover.solve(board, left), left) << "FEN" << k << " before move " << i + 1;
        FastBoard::Move red, black;
        ASSERT_TRUE(play(board, line.moves[i], red));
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
        ASSERT_TRUE(play(board, line.moves[i + 1], black));
        EXPECT_EQ(prover.solve(board, left - 1), left - 1)
            << "FEN" << k << ": black's move " << i + 2 << " is not a longest defence";
    }
    EXPECT_FALSE(prover.aborted());
}

INSTANTIATE_TEST_SUITE_P(Committed, SetPositionSolution, ::testing::Range(1, 121));
