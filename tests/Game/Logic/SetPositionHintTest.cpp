// The hint of a set position: the shipped line's next move while the game follows it,
// the mate prover's winning move once it has left it, nothing when there is no win.
// Off the line, the answer is checked against every winning move a separate prover
// lists.
#include "Classes/Game/Logic/SetPositionHint.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/MateProver.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/support/SetPositions.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Source = SetPositionHint::Source;
using Moves = std::vector<SolutionList::Move>;

// The committed positions with their shipped lines.
std::vector<testsupport::SetPosition> committed() {
    auto positions = testsupport::committedSetPositions();
    for (const auto& p : positions)
        EXPECT_EQ(p.line.length, p.claimed) << p.fen;
    return positions;
}

SolutionList::Move move(const char* text) {
    SolutionList::Move m;
    EXPECT_TRUE(Notation::parseMoveText(text, m.from, m.to)) << text;
    return m;
}

// Red's first move of the line and black's first legal reply other than the line's;
// empty when the line is shorter or black has no other reply.
Moves offTheLine(const testsupport::SetPosition& p) {
    if (p.line.length < 2) return {};
    FastBoard board;
    if (!board.load(p.fen) || !board.play(p.line.moves[0].from, p.line.moves[0].to)) return {};
    FastBoard::MoveList replies;
    board.legalMoves(replies);
    for (int r = 0; r < replies.size; ++r) {
        const SolutionList::Move reply{replies.moves[r].from, replies.moves[r].to};
        if (!(reply == p.line.moves[1])) return {p.line.moves[0], reply};
    }
    return {};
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
        const Moves played = offTheLine(p);
        if (played.empty()) continue;
        FastBoard board;
        ASSERT_TRUE(board.load(p.fen));
        for (const auto& m : played)
            ASSERT_TRUE(board.play(m.from, m.to));
        const auto hint = SetPositionHint::find(p.fen, p.line, played);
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
        ++checked;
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
    // Without a shipped line, or with one whose next move is not legal here, the prover
    // answers from the set position itself.
    SolutionList::Line broken = p.line;
    broken.moves[0] = move("a0a9");
    for (const auto& line : {SolutionList::Line{}, broken}) {
        const auto fresh = SetPositionHint::find(p.fen, line, {});
        EXPECT_EQ(fresh.source, Source::Prover);
        EXPECT_EQ(fresh.move, p.line.moves[0]); // the position's only winning first move
        EXPECT_EQ(fresh.mateIn, p.line.length);
    }
}

// A hint is stopped from another thread through its stop flag: set, the proof ends within a
// few thousand nodes with no hint; left clear, the same hint is found (a late position, off
// its line after black's first reply).
TEST(SetPositionHint, TheStopFlagEndsTheProofWithNoHint) {
    const auto positions = committed();
    // The last position with a black reply off its line.
    const testsupport::SetPosition* last = nullptr;
    Moves played;
    for (size_t k = positions.size(); k-- > 0 && played.empty();) {
        played = offTheLine(positions[k]);
        last = &positions[k];
    }
    ASSERT_EQ(played.size(), 2u);
    const auto& p = *last;
    const struct {
        bool stopped;
        Source source;
    } cases[] = {{false, Source::Prover}, {true, Source::None}};
    for (const auto& c : cases) {
        std::atomic<bool> stop{c.stopped};
        const auto hint = SetPositionHint::find(p.fen, p.line, played, SetPositionHint::kNodeBudget, &stop);
        EXPECT_EQ(hint.source, c.source) << c.stopped;
    }
    FastBoard set;
    ASSERT_TRUE(set.load(p.fen));
    MateProver prover;
    std::atomic<bool> stop{true};
    prover.setStopFlag(&stop);
    EXPECT_EQ(prover.solve(set, p.line.length), -1);
    EXPECT_TRUE(prover.aborted());
    EXPECT_LT(prover.nodes(), 2 * MateProver::kStopCheckNodes);
}
