// The Crane position against independent references: the RC4 test vector, perft counts
// of the start position, and GameRule's legal moves and check test over random play.
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

#include "Classes/Game/Logic/AI/AI_Crane/RC4Struct.h"
#include "Classes/Game/Logic/AI/AI_Crane/ZobristStruct.h"

#include <random>
#include <vector>

using namespace cranetest;

namespace {

const char* const kStart = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

uint64_t perft(Crane::PositionStruct& pos, int depth) {
    uint16_t moves[Crane::MAX_GEN_MOVES];
    const int count = pos.GenerateMoves(moves, false);
    uint64_t nodes = 0;
    for (int i = 0; i < count; ++i) {
        if (!pos.MakeMove(moves[i])) continue;
        nodes += depth <= 1 ? 1 : perft(pos, depth - 1);
        pos.UndoMakeMove();
    }
    return nodes;
}

} // namespace

TEST(CraneRC4, ZeroKeyGivesTheKnownKeyStream) {
    // RC4 with an all-zero key starts de 18 89 41 a3 37 5d 3a.
    Crane::RC4Struct rc4;
    rc4.InitZero();
    EXPECT_EQ(rc4.NextLong(), 0x418918deu);
    EXPECT_EQ(rc4.NextLong(), 0x3a5d37a3u);
}

TEST(CraneRules, PerftOfTheStartPosition) {
    setUp(kStart);
    Crane::PositionStruct pos = Crane::position();
    const uint64_t expected[] = {44, 1920, 79666};
    for (int depth = 1; depth <= 3; ++depth)
        EXPECT_EQ(perft(pos, depth), expected[depth - 1]) << "depth " << depth;
}

TEST(CraneRules, StartupBuildsTheStartPositionWithRedToMove) {
    Crane::init_game(nullptr, 'w');
    EXPECT_EQ(engineBoard(Crane::position()), engineBoard([] {
                  uint8_t board[90];
                  char side;
                  AI_Crane::fenToBoard(kStart, board, side);
                  Crane::PositionStruct p;
                  p.Startup(board);
                  return p;
              }()));
    EXPECT_EQ(Crane::sideToMove(), 0);
    Crane::init_game(nullptr, 'b');
    EXPECT_EQ(Crane::sideToMove(), 1);
}

// Random games: at every position the engine's legal moves equal GameRule's, its check
// test agrees, LegalMove accepts exactly the generated moves, captures-only generation
// gives exactly the captures, and the incremental key equals a key built from scratch.
TEST(CraneRules, AgreesWithGameRuleOverRandomGames) {
    std::mt19937 rng(12345);
    int positions = 0;
    for (int game = 0; game < 10; ++game) {
        auto rule = GameRule::create();
        rule->resetGameBoard();
        Crane::init_game(nullptr, 'w');
        int side = 0;
        for (int ply = 0; ply < 110; ++ply) {
            Crane::PositionStruct pos = Crane::position();
            const auto engineLegal = legalMoves(pos);
            const auto ruleLegal = legalMoves(*rule, side);
            ASSERT_EQ(engineLegal, ruleLegal) << "game " << game << " ply " << ply;
            ASSERT_EQ(engineBoard(pos), ruleBoard(*rule));
            ASSERT_EQ(pos.Checked(), rule->isCheckMate(side)) << "game " << game << " ply " << ply;
            ++positions;

            uint16_t moves[Crane::MAX_GEN_MOVES];
            const int count = pos.GenerateMoves(moves, false);
            std::vector<bool> generated(65536, false);
            for (int i = 0; i < count; ++i)
                generated[moves[i]] = true;
            for (int mv = 0; mv < 65536; ++mv)
                ASSERT_EQ(pos.LegalMove(mv), generated[mv]) << moveString(mv) << " ply " << ply;
            uint16_t captureMoves[Crane::MAX_GEN_MOVES];
            const int captures = pos.GenerateMoves(captureMoves, true);
            std::vector<bool> capturing(65536, false);
            for (int i = 0; i < captures; ++i)
                capturing[captureMoves[i]] = true;
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(capturing[moves[i]], pos.squares[Crane::moveTo(moves[i])] != 0)
                    << moveString(moves[i]);

            Crane::PositionStruct fresh;
            uint8_t board[90];
            for (int row = 0; row < 10; ++row)
                for (int file = 0; file < 9; ++file)
                    board[row * 9 + file] = pos.squares[Crane::squareOf(file, row)];
            fresh.Startup(board);
            if (fresh.side != pos.side) fresh.ChangeSide();
            ASSERT_EQ(fresh.zobrist.key, pos.zobrist.key);
            ASSERT_EQ(fresh.zobrist.lock0, pos.zobrist.lock0);
            ASSERT_EQ(fresh.zobrist.lock1, pos.zobrist.lock1);
            ASSERT_EQ(fresh.redValue, pos.redValue);
            ASSERT_EQ(fresh.blackValue, pos.blackValue);

            if (ruleLegal.empty()) break;
            auto it = ruleLegal.begin();
            std::advance(it, static_cast<long>(rng() % ruleLegal.size()));
            const std::string text = *it;
            ASSERT_TRUE(play(text)) << text;
            int from = -1, to = -1;
            ASSERT_TRUE(Notation::parseMoveText(text, from, to)) << text;
            for (const auto& m : rule->GenMove(side)) {
                if (m->from()->getCellId() == from && m->to()->getCellId() == to) {
                    rule->move(m);
                    break;
                }
            }
            side ^= 1;
        }
    }
    EXPECT_GT(positions, 1000);
}

TEST(CraneRules, CheckedFindsEveryKindOfAttacker) {
    struct Case {
        const char* fen;
        bool checked;
    };
    // Black king on e9, black to move; one red attacker each.
    const Case cases[] = {
        {"4k4/4P4/9/9/9/9/9/9/9/3K5 b", true},     // pawn in front
        {"4kP3/9/9/9/9/9/9/9/9/3K5 b", true},      // pawn beside
        {"4k4/9/4P4/9/9/9/9/9/9/3K5 b", false},    // pawn two ahead
        {"4k4/9/3H5/9/9/9/9/9/9/3K5 b", true},     // horse
        {"4k4/4a4/3H5/9/9/9/9/9/9/3K5 b", true},   // horse, the leg is not on the diagonal
        {"4k4/3a5/3H5/9/9/9/9/9/9/3K5 b", false},  // horse with its leg blocked
        {"4k4/9/9/9/9/9/9/9/9/3KR4 b", true},      // rook on the file
        {"4k4/9/9/4p4/9/9/9/9/9/3KR4 b", false},   // rook screened
        {"4k4/9/9/4p4/9/9/9/9/9/3KC4 b", true},    // cannon over one screen
        {"4k4/9/9/4p4/4p4/9/9/9/9/3KC4 b", false}, // cannon over two screens
        {"4k4/9/9/9/9/9/9/9/9/4K4 b", true},       // facing king
        {"3k5/9/9/9/9/9/9/9/9/4K4 b", false},
    };
    for (const auto& c : cases) {
        setUp(c.fen);
        EXPECT_EQ(Crane::position().Checked(), c.checked) << c.fen;
    }
}
