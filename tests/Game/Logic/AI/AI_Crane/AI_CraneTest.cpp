// AI_Crane: the name, the move-text conversions, the level table, the FEN conversion and
// its refusals, the first side, and a computer move that is already made.
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

using namespace cranetest;

namespace {
// Exercises the engine wrapper from outside: positions go in as FEN text, moves as square indexes
// or move text, and the outcome is read from the engine's board, side to move and search depth.
// Board and depth are read through Crane itself and not through the wrapper object, so a new
// wrapper does not by itself mean a fresh state. Each test therefore sets up the position or level
// it needs first.
const char* const kStart = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";
}

TEST(AI_Crane, NameOfTheFactoryAndOfANullName) {
    auto engine = AI_Crane::CreateAIEngineLib();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(static_cast<AI_Crane&>(*engine).name(), "Crane Engine Lib");
    EXPECT_EQ(AI_Crane(nullptr).name(), "__UNKNOWN__");
    const std::string info = engine->getInfo();
    EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 1);
}

TEST(AI_Crane, HumanMoveReachesTheEngineInItsDigits) {
    auto engine = AI_Crane::CreateAIEngineLib();
    // The side argument 1 gives Black the move although the FEN ends in w; without it the black
    // cannon could not move next.
    engine->initGame(kStart, {}, 1);
    ASSERT_EQ(engine->sideToMove(), 1);
    // An index is row * 9 + column: 64 is row 7, column 1, and 67 is row 7, column 4. The engine
    // counts rows from the other end, so row 7 is its row 2.
    engine->humanMove(64, 67); // b7e7
    // A reference to the live position, so the checks after humanUnMove() see the board as taken
    // back.
    const auto& pos = Crane::position();
    EXPECT_EQ(pos.squares[Crane::squareOf(1, 2)], 0);
    EXPECT_EQ(pos.squares[Crane::squareOf(4, 2)], Crane::BLACK_TAG + Crane::CANNON);
    EXPECT_EQ(engine->sideToMove(), 0);
    engine->humanUnMove();
    EXPECT_EQ(pos.squares[Crane::squareOf(1, 2)], Crane::BLACK_TAG + Crane::CANNON);
    EXPECT_EQ(engine->sideToMove(), 1);
}

TEST(AI_Crane, LevelTable) {
    struct Case {
        int level, depth;
    };
    // Levels 1 to 12 are used as the depth unchanged. Anything below 1 gives 2, and anything above
    // 12 gives 12.
    const Case cases[] = {{-3, 2}, {0, 2}, {1, 1}, {2, 2}, {6, 6}, {10, 10}, {11, 11}, {12, 12}, {40, 12}};
    auto engine = AI_Crane::CreateAIEngineLib();
    for (const auto& c : cases) {
        EXPECT_EQ(engine->setDifficultyLevel(c.level), 0);
        EXPECT_EQ(Crane::max_depth(), c.depth) << "level " << c.level;
    }
    // Zero means something else here: initEngine(0) sets depth 5, while setDifficultyLevel(0)
    // gives 2.
    engine->initEngine(0);
    EXPECT_EQ(Crane::max_depth(), 5);
    engine->initEngine(8);
    EXPECT_EQ(Crane::max_depth(), 8);
    // 64 is out of range and leaves the earlier depth of 8 in place; 63 is the largest value
    // accepted.
    Crane::init_engine(64);
    EXPECT_EQ(Crane::max_depth(), 8);
    Crane::init_engine(63);
    EXPECT_EQ(Crane::max_depth(), 63);
}

TEST(AI_Crane, FenConversionAndRefusals) {
    auto engine = AI_Crane::CreateAIEngineLib();
    ASSERT_EQ(engine->initGame("4k4/9/9/9/9/9/9/9/9/3K5 w", {}, 0), 0);
    // The last accepted board. Each refused FEN must return 1 and leave exactly this board, with
    // no partly read position.
    const std::string kept = engineBoard(Crane::position());
    struct Case {
        const char* fen;
    };
    const Case refused[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"}, // n/b letters
        {"4k4/9/9/9/9/9/9/9/9/3K5x w"},                                    // unknown letter
        {"4k4/9/9/9/9/9/9/9/9/3K5R w"},                                    // beyond file 8
        {"4k4/9/9/9/9/9/9/9/9/3K5/R8 w"},                                  // beyond rank 9
        {"4k4/9/9/9/9/9/9/9/PPPPPP3/3K5 w"},                               // six pawns
    };
    for (const auto& c : refused) {
        EXPECT_EQ(engine->initGame(c.fen, {}, 0), 1) << c.fen;
        EXPECT_EQ(engineBoard(Crane::position()), kept) << c.fen;
    }
    // Both letter cases, digits and the side letter.
    ASSERT_EQ(engine->initGame("3k5/4a4/9/9/9/2P6/9/9/9/4K1R2 b", {}, 0), 0);
    // squareOf() takes the column, then the row counted from the first FEN rank. In the last rank,
    // 4K1R2, the king is at column 4 and the rook at 4 + 1 + 1 = 6.
    const auto& pos = Crane::position();
    EXPECT_EQ(pos.squares[Crane::squareOf(3, 0)], Crane::BLACK_TAG + Crane::KING);
    EXPECT_EQ(pos.squares[Crane::squareOf(4, 1)], Crane::BLACK_TAG + Crane::ADVISOR);
    EXPECT_EQ(pos.squares[Crane::squareOf(2, 5)], Crane::RED_TAG + Crane::PAWN);
    EXPECT_EQ(pos.squares[Crane::squareOf(4, 9)], Crane::RED_TAG + Crane::KING);
    EXPECT_EQ(pos.squares[Crane::squareOf(6, 9)], Crane::RED_TAG + Crane::ROOK);
    EXPECT_EQ(engine->sideToMove(), 1);
    // No side field: red; the board alone is enough.
    ASSERT_EQ(engine->initGame("3k5/9/9/9/9/9/9/9/9/4K4", {}, 0), 0);
    EXPECT_EQ(engine->sideToMove(), 0);
}

TEST(AI_Crane, SideToMoveFromTheFenTheSideArgumentAndFirstMove) {
    struct Case {
        const char* fen;
        int firstSide; // -1: no firstMove call
        int expected;
    };
    // Black moves first if either the FEN says b or firstMove(1) was called, so b with a first
    // side of 0 still gives 1. An empty FEN starts a game too and follows firstMove().
    const Case cases[] = {
        {kStart, -1, 0},
        {Notation::kStartFEN, 1, 1},
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b", 0, 1},
        {Notation::kStartFEN, 0, 0},
        {"", 1, 1},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        auto engine = AI_Crane::CreateAIEngineLib();
        // Called before startGame(), which must still honour the side chosen here.
        if (c.firstSide >= 0) engine->firstMove(c.firstSide);
        engine->startGame(c.fen, {}, 2);
        EXPECT_EQ(engine->sideToMove(), c.expected) << c.fen << " first " << c.firstSide;
        EXPECT_EQ(Crane::max_depth(), 2);
    }
}

TEST(AI_Crane, FirstMoveFlipsTheCurrentPositionAtOnce) {
    auto engine = AI_Crane::CreateAIEngineLib();
    engine->initGame("", {}, 0);
    engine->firstMove(1);
    EXPECT_EQ(engine->sideToMove(), 1);
    // Asking for side 0 does not turn the position back once Black has the move.
    engine->firstMove(0);
    EXPECT_EQ(engine->sideToMove(), 1);
}

TEST(AI_Crane, GenMoveReturnsAMoveThatIsAlreadyMade) {
    auto engine = AI_Crane::CreateAIEngineLib();
    engine->startGame("", {}, 2);
    // Turns the book off so that the move comes from the search. The setting does not belong to
    // this engine object, so it is turned on again at the end.
    Crane::set_use_book(false);
    const std::string move = engine->genMove();
    ASSERT_EQ(move.size(), 4u);
    EXPECT_TRUE(move[0] >= 'a' && move[0] <= 'i' && move[2] >= 'a' && move[2] <= 'i') << move;
    // Ranks in move text count from Red's side, and Red's pieces start on ranks 0 to 3.
    EXPECT_TRUE(move[1] >= '0' && move[1] <= '3') << "a red piece moves: " << move;
    EXPECT_EQ(engine->sideToMove(), 1);
    // Reporting the same move back is an illegal second move and changes nothing.
    const std::string board = engineBoard(Crane::position());
    int from = -1, to = -1;
    ASSERT_TRUE(Notation::parseMoveText(move, from, to)) << move;
    engine->humanMove(from, to);
    EXPECT_EQ(engineBoard(Crane::position()), board);
    EXPECT_EQ(engine->sideToMove(), 1);
    Crane::set_use_book(true);
}

TEST(AI_Crane, GenMoveWithNoLegalMoveIsEmpty) {
    auto engine = AI_Crane::CreateAIEngineLib();
    // Black is mated: one rook checks along the king's row, which also covers both sideways steps,
    // and the other rook covers the row in front.
    ASSERT_EQ(engine->initGame("R3k4/8R/9/9/9/9/9/9/9/3K5 b", {}, 0), 0);
    engine->setDifficultyLevel(3);
    EXPECT_EQ(engine->genMove(), "");
    // With no move to make, the turn stays with Black.
    EXPECT_EQ(engine->sideToMove(), 1);
}
