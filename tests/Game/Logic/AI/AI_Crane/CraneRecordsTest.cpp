// Games longer than the 256 move records: the records stay in bounds through long games,
// searches and take-backs, every move can be taken back, and repetitions are still seen.
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

#include "Classes/Game/Logic/AI/AI_Crane/GameRecords.h"

#include <vector>

using namespace cranetest;

namespace {

// Red's horse shuffles f0-g2, black's horse d9-c7: a cycle of four plies.
const char* const kShuffle = "3h1k3/4a4/9/9/9/9/9/9/4A4/4KH3 w";
const char* const kCycle[4] = {"f0g2", "d9c7", "g2f0", "c7d9"};

struct Snapshot {
    uint32_t key;
    std::string board;
    int side;
};

Snapshot snapshot() {
    return {Crane::position().zobrist.key, engineBoard(Crane::position()), Crane::sideToMove()};
}

void expectSame(const Snapshot& a, const Snapshot& b, int ply) {
    EXPECT_EQ(a.key, b.key) << "ply " << ply;
    EXPECT_EQ(a.board, b.board) << "ply " << ply;
    EXPECT_EQ(a.side, b.side) << "ply " << ply;
}

} // namespace

TEST(CraneRecords, LongGameSearchesAndTakeBacksStayInBounds) {
    setUp(kShuffle, 10);
    std::vector<Snapshot> before;
    for (int ply = 0; ply < 500; ++ply) {
        before.push_back(snapshot());
        ASSERT_TRUE(play(kCycle[ply % 4])) << ply;
        ASSERT_LE(Crane::position().moveCount, Crane::GAME_RECORD_LIMIT) << ply;
        // Every position from the second cycle on has stood before.
        if (ply >= 3) {
            EXPECT_NE(Crane::position().RepStatus(1), 0) << ply;
        }
    }
    EXPECT_GT(Crane::ArchivedRecords(), 0);

    // A deep search on top of the longest window.
    ASSERT_EQ(Crane::generate_move().size(), 4u);
    EXPECT_LE(Crane::position().moveCount, Crane::GAME_RECORD_LIMIT);
    ASSERT_TRUE(Crane::on_human_un_move());

    for (int ply = 499; ply >= 200; --ply) {
        ASSERT_TRUE(Crane::on_human_un_move()) << ply;
        expectSame(snapshot(), before[ply], ply);
    }
    ASSERT_EQ(Crane::generate_move().size(), 4u);
    ASSERT_TRUE(Crane::on_human_un_move());
    for (int ply = 199; ply >= 0; --ply) {
        ASSERT_TRUE(Crane::on_human_un_move()) << ply;
        expectSame(snapshot(), before[ply], ply);
    }
    EXPECT_FALSE(Crane::on_human_un_move());
    expectSame(snapshot(), before[0], 0);
    EXPECT_EQ(Crane::ArchivedRecords(), 0);
}

TEST(CraneRecords, BeyondTheArchiveTheOldestMovesAreForgotten) {
    setUp(kShuffle, 2);
    const int plies = Crane::ARCHIVE_SIZE + 1000;
    std::vector<Snapshot> before;
    for (int ply = 0; ply < plies; ++ply) {
        before.push_back(snapshot());
        ASSERT_TRUE(play(kCycle[ply % 4]));
    }
    int takenBack = 0;
    while (Crane::on_human_un_move()) {
        ++takenBack;
        expectSame(snapshot(), before[plies - takenBack], plies - takenBack);
        ASSERT_LE(takenBack, plies);
    }
    EXPECT_GE(takenBack, Crane::ARCHIVE_SIZE);
    EXPECT_LT(takenBack, plies);
    // The position is still sound for a search.
    EXPECT_EQ(Crane::generate_move().size(), 4u);
}

TEST(CraneRecords, AnIllegalGameMoveIsNotMade) {
    struct Case {
        const char* digits;
    };
    // Malformed texts, an empty origin, a move of the opponent's horse, a horse step that
    // is no horse move, a king moving two points, a file beyond 8.
    const Case cases[] = {{"123"}, {"a2b3"}, {"4241"}, {"3022"}, {"5958"}, {"4947"}, {"9092"}};
    setUp(kShuffle);
    const Snapshot start = snapshot();
    for (const auto& c : cases) {
        EXPECT_FALSE(Crane::on_human_move(c.digits)) << c.digits;
        expectSame(snapshot(), start, 0);
    }
}
