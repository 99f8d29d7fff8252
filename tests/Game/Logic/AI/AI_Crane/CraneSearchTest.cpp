// The Crane root search: forced mates at the matching depth, the single legal move, no
// legal move, the end of deepening on a mate score, and the move made on the position.
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

using namespace cranetest;

namespace {

// Whether the side to move, searching at the depth of a mate in `moves`, mates against
// every defence within `moves` moves. Leaves the position as it found it.
bool matesAgainstEveryDefence(int moves) {
    if (moves == 0) return false;
    Crane::init_engine(2 * moves - 1);
    if (Crane::generate_move().empty()) return false;
    Crane::PositionStruct pos = Crane::position();
    const auto replies = legalMoves(pos);
    bool mates = replies.empty();
    if (!mates && moves > 1) {
        mates = true;
        for (const auto& reply : replies) {
            EXPECT_TRUE(play(reply)) << reply;
            mates = matesAgainstEveryDefence(moves - 1);
            Crane::on_human_un_move();
            if (!mates) break;
        }
    }
    Crane::on_human_un_move();
    return mates;
}

} // namespace

TEST(CraneSearch, FindsForcedMatesAtTheMatchingDepth) {
    struct Case {
        const char* fen;
        int moves;
    };
    const Case cases[] = {
        {"4k4/8R/9/9/9/9/9/9/9/R2K5 w", 1},    {"5k2r/9/9/9/9/9/9/9/r8/4K4 b", 1},
        {"4k4/9/9/9/9/9/9/9/1R7/R2K5 w", 2},   {"5k3/9/9/9/9/9/9/9/9/RR1K5 w", 2},
        {"3ak4/4a4/9/9/9/9/9/9/9/RR2K4 w", 3}, {"4ka3/4a4/9/9/9/9/9/9/9/R2K1H3 w", 3},
    };
    for (const auto& c : cases) {
        const int plies = 2 * c.moves - 1;
        if (c.moves > 1) {
            // Two plies short of the mate the search does not see it.
            setUp(c.fen, plies - 2);
            Crane::generate_move();
            EXPECT_LT(Crane::last_score(), Crane::WIN_VALUE) << c.fen;
        }
        setUp(c.fen, plies);
        const int side = Crane::sideToMove();
        EXPECT_FALSE(Crane::generate_move().empty()) << c.fen;
        EXPECT_EQ(Crane::last_score(), Crane::MATE_VALUE - plies) << c.fen;
        EXPECT_NE(Crane::sideToMove(), side);
        Crane::on_human_un_move();
        EXPECT_TRUE(matesAgainstEveryDefence(c.moves)) << c.fen;
    }
}

TEST(CraneSearch, AMateScoreEndsTheDeepening) {
    setUp("4k4/8R/9/9/9/9/9/9/9/R2K5 w", 10);
    Crane::generate_move();
    EXPECT_EQ(Crane::completed_depth(), 1);
    EXPECT_GT(Crane::last_score(), Crane::WIN_VALUE);
}

TEST(CraneSearch, ASingleLegalMoveIsPlayedWithoutSearching) {
    // The black king in check from the rook on a9 can only step to e8.
    setUp("R3k4/9/9/9/9/9/9/9/9/3K5 b", 8);
    EXPECT_EQ(Crane::generate_move(), "4041");
    EXPECT_EQ(Crane::searched_nodes(), 0u);
    EXPECT_EQ(Crane::sideToMove(), 0);
}

TEST(CraneSearch, NoLegalMoveGivesAnEmptyTextAndMakesNoMove) {
    setUp("R3k4/8R/9/9/9/9/9/9/9/3K5 b", 4);
    const Crane::PositionStruct before = Crane::position();
    EXPECT_EQ(Crane::generate_move(), "");
    EXPECT_EQ(Crane::sideToMove(), 1);
    EXPECT_EQ(Crane::position().moveCount, before.moveCount);
    EXPECT_EQ(engineBoard(Crane::position()), engineBoard(before));
}

TEST(CraneSearch, TheMoveIsOneOfTheSideToMoveAndIsMadeOnThePosition) {
    for (const char* fen : {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
                            "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b"}) {
        setUp(fen, 4);
        Crane::PositionStruct before = Crane::position();
        const auto legal = legalMoves(before);
        const std::string digits = Crane::generate_move();
        ASSERT_EQ(digits.size(), 4u);
        const std::string text = Notation::moveTextOfDigits(digits);
        EXPECT_EQ(legal.count(text), 1u) << text;
        const int mv = engineMove(text);
        ASSERT_TRUE(before.MakeMove(mv));
        EXPECT_EQ(engineBoard(Crane::position()), engineBoard(before));
        EXPECT_EQ(Crane::position().zobrist.key, before.zobrist.key);
        EXPECT_EQ(Crane::sideToMove(), before.side);
    }
}

TEST(CraneSearch, TheSameSeedGivesTheSameNodesAndMove) {
    std::string first;
    uint64_t firstNodes = 0;
    for (int run = 0; run < 2; ++run) {
        setUp("rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR w", 5);
        srand48(7);
        const std::string move = Crane::generate_move();
        if (run == 0) {
            first = move;
            firstNodes = Crane::searched_nodes();
        } else {
            EXPECT_EQ(move, first);
            EXPECT_EQ(Crane::searched_nodes(), firstNodes);
        }
    }
    EXPECT_GT(firstNodes, 0u);
}
