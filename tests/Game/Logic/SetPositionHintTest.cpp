// The hint of a set position: the shipped line's next move while the game follows it,
// the mate prover's winning move once it has left it, nothing when there is no win.
// Off the line, the answer is checked against every winning move a separate prover
// lists.
#include "Classes/Game/Logic/SetPositionHint.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/MateProver.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

using Source = SetPositionHint::Source;
using Moves = std::vector<SolutionList::Move>;

std::string readResource(const std::string& name) {
    std::ifstream in(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Position {
    std::string fen;
    SolutionList::Line line;
};

// The committed positions with their shipped lines.
std::vector<Position> committed() {
    std::vector<Position> out;
    const std::string list = readResource("FEN");
    const std::regex item("\"FEN[0-9]+\" = \"([^\"]+)\";");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1], {}});
    std::vector<SolutionList::Line> lines;
    std::string error;
    EXPECT_TRUE(SolutionList::parse(readResource("FENSolutions"), lines, error)) << error;
    EXPECT_EQ(lines.size(), out.size());
    for (size_t i = 0; i < out.size() && i < lines.size(); ++i)
        out[i].line = lines[i];
    return out;
}

SolutionList::Move move(const char* text) {
    SolutionList::Move m;
    EXPECT_TRUE(Notation::parseMoveText(text, m.from, m.to)) << text;
    return m;
}

bool play(FastBoard& board, const SolutionList::Move& m) {
    FastBoard::MoveList legal;
    board.legalMoves(legal);
    for (int i = 0; i < legal.size; ++i)
        if (legal.moves[i].from == m.from && legal.moves[i].to == m.to) {
            board.make(legal.moves[i]);
            return true;
        }
    return false;
}

} // namespace

TEST(SetPositionHint, OnTheShippedLineItGivesTheLinesNextMove) {
    const auto positions = committed();
    ASSERT_EQ(positions.size(), 120u);
    for (int k : {1, 40, 90, 120}) {
        const auto& p = positions[k - 1];
        for (size_t played = 0; played < p.line.moves.size(); played += 2) {
            const Moves prefix(p.line.moves.begin(), p.line.moves.begin() + static_cast<long>(played));
            const auto hint = SetPositionHint::find(p.fen, p.line, prefix);
            EXPECT_EQ(hint.source, Source::Line) << "FEN" << k << " after " << played;
            EXPECT_EQ(hint.move, p.line.moves[played]) << "FEN" << k << " after " << played;
            EXPECT_EQ(hint.mateIn, p.line.length - static_cast<int>(played / 2)) << "FEN" << k;
        }
    }
}

// Black leaves the line with another losing reply; the hint is then one of red's
// winning moves, and its length the exact one.
TEST(SetPositionHint, OffTheLineTheProverFindsAWinningMoveFromThePositionReached) {
    const auto positions = committed();
    int checked = 0;
    for (size_t k = 0; k < positions.size(); k += 3) {
        const auto& p = positions[k];
        if (p.line.length < 2) continue;
        FastBoard board;
        ASSERT_TRUE(board.load(p.fen));
        ASSERT_TRUE(play(board, p.line.moves[0]));
        FastBoard::MoveList replies;
        board.legalMoves(replies);
        for (int r = 0; r < replies.size; ++r) {
            const SolutionList::Move reply{replies.moves[r].from, replies.moves[r].to};
            if (reply == p.line.moves[1]) continue;
            board.make(replies.moves[r]);
            const auto hint = SetPositionHint::find(p.fen, p.line, {p.line.moves[0], reply});
            MateProver reference;
            const int exact = reference.solve(board, p.line.length - 1);
            ASSERT_GE(exact, 1) << "FEN" << k + 1 << ": red's first move wins against every reply";
            EXPECT_EQ(hint.source, Source::Prover) << "FEN" << k + 1;
            EXPECT_EQ(hint.mateIn, exact) << "FEN" << k + 1;
            bool winning = false;
            for (const auto& w : reference.winningMoves(board, exact))
                winning = winning || (w.from == hint.move.from && w.to == hint.move.to);
            EXPECT_TRUE(winning) << "FEN" << k + 1 << ": " << Notation::moveText(hint.move.from, hint.move.to)
                                 << " does not mate in " << exact << " from " << board.fen();
            board.unmake(replies.moves[r]);
            ++checked;
            break;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST(SetPositionHint, NothingWhenThereIsNoWinOrNoHintToGive) {
    const auto positions = committed();
    const auto& p = positions.at(30);
    struct Case {
        const char* what;
        std::string fen;
        SolutionList::Line line;
        Moves played;
        uint64_t budget;
    };
    const Case cases[] = {
        {"a lone king against a rook: no win",
         "4k4/9/9/9/9/9/9/9/4r4/3K5 r",
         {},
         {},
         SetPositionHint::kNodeBudget},
        {"black to move", p.fen, p.line, {p.line.moves[0]}, SetPositionHint::kNodeBudget},
        {"a played move that is not legal",
         p.fen,
         p.line,
         {move("a0a9"), p.line.moves[1]},
         SetPositionHint::kNodeBudget},
        {"the node budget runs out", positions.at(119).fen, {}, {}, 1000},
        {"a set position with black to move",
         "3k5/9/9/9/9/9/9/9/9/R3K4 b",
         {},
         {},
         SetPositionHint::kNodeBudget},
        {"a position that cannot be read", "3k5/9 r", {}, {}, SetPositionHint::kNodeBudget},
    };
    for (const auto& c : cases) {
        const auto hint = SetPositionHint::find(c.fen, c.line, c.played, c.budget);
        EXPECT_EQ(hint.source, Source::None) << c.what;
    }
    // Without a shipped line the prover answers from the set position itself.
    const auto fresh = SetPositionHint::find(p.fen, {}, {});
    EXPECT_EQ(fresh.source, Source::Prover);
    EXPECT_EQ(fresh.move, p.line.moves[0]); // the position's only winning first move
    EXPECT_EQ(fresh.mateIn, p.line.length);
}
