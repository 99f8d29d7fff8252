// The dark-chess engine behind the engine interface: it answers from what both players
// see and nothing else, finds a win in one, values a face-down piece by what it may be,
// and keeps its position in step with the game.
#include "Classes/Game/Logic/AI/AI_Dark/AI_Dark.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Dark/DarkEval.h"
#include "Classes/Game/Logic/DarkGame.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AI_DarkTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
};

// The engine's answer for a game, told as the game tells it: the start and the moves.
std::string answer(const DarkGame& game, int depth, uint64_t seed) {
    AI_Dark engine("Dark Engine Lib");
    std::vector<std::string> moves;
    for (size_t i = 0; i < game.plies().size(); ++i)
        moves.push_back(game.plyText(i));
    engine.setSeed(seed);
    engine.setDepth(depth);
    engine.startGame(game.startPosition().writeFEN(), moves, 9);
    return engine.genMove();
}

DarkPosition read(const std::string& fen) {
    DarkPosition p;
    std::string error;
    EXPECT_TRUE(p.readFEN(fen, error)) << error;
    return p;
}

} // namespace

TEST_F(AI_DarkTest, TheAnswerDoesNotDependOnWhatTheFaceDownPiecesReallyAre) {
    for (const uint64_t seed : {11u, 12u, 13u}) {
        DarkGame first;
        first.start(seed);
        // The same game dealt otherwise: two of red's face-down pieces of different kinds
        // swapped, on points no move below touches.
        DarkDeal other = first.startDeal();
        const int a = 0; // a rook's point
        int c = -1;
        for (const int cell : {1, 2, 3, 5, 6, 7})
            if (other.kindAt(cell) != other.kindAt(a)) c = cell;
        ASSERT_GE(c, 0);
        const int kindA = other.kindAt(a);
        other.set(a, other.kindAt(c));
        other.set(c, kindA);
        DarkGame second;
        ASSERT_TRUE(second.setUp(first.startPosition(), other));
        // The same moves, turning over pieces the two deals agree on (a cannon's and
        // soldiers' points), away from the files where what turns up could pin a piece.
        const std::pair<int, int> moves[] = {{19, 22}, {60, 51}, {27, 36}, {54, 45}, {35, 44}, {56, 47}};
        for (const auto& [from, to] : moves) {
            ASSERT_TRUE(first.play(from, to));
            ASSERT_TRUE(second.play(from, to));
        }
        ASSERT_EQ(first.position().writeFEN(), second.position().writeFEN());
        ASSERT_NE(first.startDeal().kindAt(a), second.startDeal().kindAt(a));
        for (const int depth : {1, 2}) {
            const std::string one = answer(first, depth, seed);
            EXPECT_EQ(one.size(), 4u);
            EXPECT_EQ(one, answer(second, depth, seed)) << "depth " << depth << ", deal " << seed;
        }
    }
}

TEST_F(AI_DarkTest, EveryStrengthWinsWhenOneMoveWins) {
    // Red's rook on a1 mates on d1, or leaves black without a move on a8.
    const std::string fen = "3k5/9/9/9/9/9/9/9/R8/4K4 r AAEEHHRCCPPPPPaaeehhrrccppppp 0";
    for (const int level : {2, 6, 9}) {
        AI_Dark engine("Dark Engine Lib");
        engine.startGame(fen, {}, level);
        const std::string move = engine.genMove();
        DarkGame game;
        ASSERT_TRUE(game.setUp(read(fen), DarkDeal()));
        int from = 0, to = 0;
        ASSERT_TRUE(Notation::parseMoveText(move, from, to)) << move;
        ASSERT_TRUE(game.play(from, to)) << move;
        EXPECT_EQ(game.result().winner(), 0) << "level " << level << " played " << move;
    }
}

TEST_F(AI_DarkTest, AFaceDownPieceIsWorthWhatItMayBe) {
    // The same board; red's two face-down pieces are a rook and a soldier in one, two
    // soldiers in the other.
    const DarkPosition rookOrSoldier = read("3k5/9/9/9/9/9/2X6/9/9/X3K4 r AAEEHHRCCPPPPaaeehhrrccppppp 0");
    const DarkPosition soldiers = read("3k5/9/9/9/9/9/2X6/9/9/X3K4 r AAEEHHRRCCPPPaaeehhrrccppppp 0");
    EXPECT_EQ(DarkEval::hiddenValue(rookOrSoldier, 0), (DarkEval::kindValue(4) + DarkEval::kindValue(6)) / 2);
    EXPECT_EQ(DarkEval::hiddenValue(soldiers, 0), DarkEval::kindValue(6));
    EXPECT_GT(DarkEval::evaluate(rookOrSoldier), DarkEval::evaluate(soldiers));
}

TEST_F(AI_DarkTest, ItsPositionFollowsTheGameAndWaitsWhenItsOwnMoveTurnsAPiece) {
    AI_Dark engine("Dark Engine Lib");
    engine.startGame("", {}, 2);
    // A player's move that turns a piece must say what it turned into.
    engine.humanMove(19, 22);
    EXPECT_EQ(engine.sideToMove(), 0) << "refused: it did not say what the piece was";
    engine.onHumanMove("b2e2=K");
    EXPECT_EQ(engine.sideToMove(), 0) << "refused: no general is face down";
    engine.onHumanMove("b2e2=C");
    EXPECT_EQ(engine.sideToMove(), 1);
    engine.humanUnMove();
    EXPECT_EQ(engine.sideToMove(), 0);
    engine.onHumanMove("b2e2=C");
    // Black's move turns a piece: the engine cannot know into what, and waits.
    const std::string own = engine.genMove();
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(engine.genMove(), "") << "a search on a position it does not know";
    // The game tells it: the start and the moves with what they turned over.
    DarkGame game;
    game.start(4);
    ASSERT_TRUE(game.play(19, 22));
    int from = 0, to = 0;
    ASSERT_TRUE(Notation::parseMoveText(own, from, to));
    ASSERT_TRUE(game.play(from, to));
    engine.startGame(game.startPosition().writeFEN(), {game.plyText(0), game.plyText(1)}, 2);
    EXPECT_EQ(engine.sideToMove(), 0);
    EXPECT_EQ(engine.genMove().size(), 4u);
}

TEST_F(AI_DarkTest, AGameItCannotReadLeavesItsPositionAsItWas) {
    AI_Dark engine("Dark Engine Lib");
    EXPECT_EQ(engine.initGame("", {}, 1), 0);
    EXPECT_EQ(engine.sideToMove(), 1);
    EXPECT_EQ(engine.initGame("", {"b7e7=C"}, 1), 0);
    EXPECT_EQ(engine.sideToMove(), 0);
    struct Refused {
        const char* what;
        std::string fen;
        std::vector<std::string> moves;
    };
    const Refused cases[] = {
        {"western letters", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r", {}},
        {"a move that does not say what it turned", "", {"b2e2"}},
        {"an illegal move after a legal one", "", {"b2e2=C", "a0a9=R"}},
    };
    for (const Refused& c : cases) {
        EXPECT_EQ(engine.initGame(c.fen, c.moves, 0), 1) << c.what;
        EXPECT_EQ(engine.sideToMove(), 0) << c.what;
        engine.onHumanMove("a3a4=P");
        EXPECT_EQ(engine.sideToMove(), 1) << c.what << ": the position it had still takes its moves";
        engine.humanUnMove();
    }
}

TEST_F(AI_DarkTest, LevelsGiveThreeStrengths) {
    const int expected[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    for (int level = 0; level < 12; ++level)
        EXPECT_EQ(AI_Dark::strengthOf(level), expected[level]) << level;
    EXPECT_LT(AI_Dark::depthOf(1), AI_Dark::depthOf(2));
    EXPECT_LT(AI_Dark::depthOf(2), AI_Dark::depthOf(3));
}

namespace {

// Red's rook checks from i7 and i8 in turn; black's general steps between e8 and e7, and
// may step back to e9 (where the evaluation likes it better) when checked on e8.
const char* const kRookChecks = "9/4k4/8R/9/9/9/9/9/9/3K5 r AAEEHHRCCPPPPPaaeehhrrccppppp 0";
const std::vector<std::string> kChecks = {"i7i8", "e8e7", "i8i7", "e7e8", "i7i8",
                                          "e8e7", "i8i7", "e7e8", "i7i8"};

std::vector<std::string> firstChecks(size_t plies) {
    return std::vector<std::string>(kChecks.begin(), kChecks.begin() + static_cast<long>(plies));
}

} // namespace

TEST_F(AI_DarkTest, ItTakesTheWinTheRepetitionRuleGivesAndKeepsOutOfItsLoss) {
    // After nine plies black's e8e7 brings a position back the third time: red checked
    // with every move and loses. A search alone would rather go back to e9.
    for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
        AI_Dark engine("Dark Engine Lib");
        engine.setSeed(seed);
        engine.startGame(kRookChecks, firstChecks(9), 2);
        EXPECT_EQ(engine.genMove(), "e8e7") << "seed " << seed;
    }
    // After eight plies red to move: i7i8 would bring back the position after its first
    // move a third time, a loss by perpetual check.
    DarkPosition position;
    DarkHistory history;
    std::string error;
    ASSERT_TRUE(position.readFEN(kRookChecks, error)) << error;
    history.reset(position);
    for (const std::string& text : firstChecks(8)) {
        DarkPosition::Move m;
        DarkPosition::Outcome outcome;
        ASSERT_TRUE(DarkPosition::parseMoveText(text, m, outcome));
        DarkPosition::Undo undo;
        position.make(m, outcome, undo);
        history.add(position, false);
    }
    const AI_Dark::RuledMoves ruled = AI_Dark::ruledMoves(position, history);
    EXPECT_FALSE(ruled.winning);
    ASSERT_EQ(ruled.losing.size(), 1u);
    EXPECT_EQ(Notation::moveText(ruled.losing[0].from, ruled.losing[0].to), "i7i8");
}

TEST_F(AI_DarkTest, TheSearchKeepsOutOfTheMovesItIsToldToAvoid) {
    // Red's rook on a1 wins at once on d1 or a8; told to avoid both, it plays another.
    DarkPosition position;
    std::string error;
    ASSERT_TRUE(position.readFEN("3k5/9/9/9/9/9/9/9/R8/4K4 r AAEEHHRCCPPPPPaaeehhrrccppppp 0", error))
        << error;
    DarkSearch search;
    DarkSearch::Limits limits;
    limits.depth = 2;
    const DarkSearch::Result free = search.run(position, limits);
    ASSERT_TRUE(free.found);
    limits.avoid = {DarkPosition::Move{9, 12}, DarkPosition::Move{9, 72}};
    const DarkSearch::Result kept = search.run(position, limits);
    ASSERT_TRUE(kept.found);
    EXPECT_LT(kept.score, free.score);
    EXPECT_NE(Notation::moveText(kept.move.from, kept.move.to), "a1d1");
    EXPECT_NE(Notation::moveText(kept.move.from, kept.move.to), "a1a8");
    // When every legal move is to be avoided, one of them is still played.
    DarkPosition::MoveList all;
    position.legalMoves(all);
    limits.avoid.assign(all.moves, all.moves + all.size);
    EXPECT_TRUE(search.run(position, limits).found);
}
