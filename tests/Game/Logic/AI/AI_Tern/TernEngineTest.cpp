/*
 * Drives ternEngine through think, getMove and search, and checks scores, moves and its use of
 * options and book. A test builds a Board, a Lawyer on it and an engine on both; think leaves a
 * variation in getResult, and getMove hands over its move and makes the engine ready to think
 * again. Settings travel through the shared store Options::_defaultOptions, so they are set before
 * the search they are meant for. Several tests repeat one position over the kSetups table, which
 * holds every search kind to the same result.
 */
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"

#include "tests/Game/Logic/AI/AI_Tern/TernTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

using namespace tern;

namespace {

class TernEngine : public ::testing::Test {
protected:
    // The option store is shared by the whole program, so each test starts from known values
    // whatever ran before it.
    void SetUp() override {
        Log::setMuted(true);
        terntest::resetEngineOptions();
    }
    void TearDown() override {
        terntest::resetEngineOptions();
        // The book path is not among the options reset above, so a test that changed it needs this
        // extra step.
        ternEngine::setBookPath("res/book_tern.dat");
        Log::setMuted(false);
    }
};

TEST_F(TernEngine, ThinksOnTheStartPositionAndHandsOverItsMove) {
    Board board;
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    // The fixture's reset stores a searchPly of 2 when it is given no depth.
    EXPECT_EQ(engine.getSearchDepth(), 2);
    EXPECT_EQ(engine.getState(), ternEngine::MoveTaken);
    engine.think();
    EXPECT_TRUE(engine.doneThinking());
    EXPECT_EQ(board.getPosition(), Board::START_FEN); // the search leaves the board as it was
    EXPECT_TRUE(board.history().empty());
    ASSERT_FALSE(engine.getResult().empty());
    const Move first = engine.getResult().front().move;
    const Move move = engine.getMove();
    EXPECT_EQ(engine.getState(), ternEngine::MoveTaken);
    EXPECT_EQ(move, first);
    EXPECT_TRUE(lawyer.legalMove(move)) << move.getText();
    // The start position has 44 legal moves, so a two-ply search has to visit more nodes than
    // that.
    EXPECT_GT(engine.nodeCount(), 44u);
}

TEST_F(TernEngine, ThinkingAgainBeforeTheMoveIsTakenIsRefused) {
    Board board;
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    engine.think();
    // Kept as text so that the result can be compared after the refused call.
    const auto result = ternEngine::variationText(engine.getResult());
    testing::internal::CaptureStderr();
    // A finished move that nobody has taken blocks a new search: think returns 0, writes to stderr
    // and leaves the first result in place.
    EXPECT_EQ(engine.think(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Shouldn't be happening: think()\n");
    EXPECT_EQ(ternEngine::variationText(engine.getResult()), result);
    EXPECT_TRUE(engine.doneThinking());
    // Ending the search does not throw away the waiting move either.
    engine.endSearch();
    EXPECT_TRUE(engine.doneThinking());
}

TEST_F(TernEngine, ASideWithNoMoveScoresPlyMinus2000) {
    // Black's king is walled in by its own pawns, which cannot move either.
    Board stuck("3kp4/3p5/9/9/9/9/9/9/9/4K4 b");
    Lawyer stuckLawyer(stuck);
    ternEngine engine(stuck, stuckLawyer);
    EXPECT_EQ(engine.think(), -2000);
    ASSERT_EQ(engine.getResult().size(), 1u);
    EXPECT_EQ(engine.getResult().back().tag, PVEntry::NoMove);
    EXPECT_TRUE(engine.getMove().isNull());
    EXPECT_EQ(ternEngine::variationText(engine.getResult()), "(MATE}");

    // Black is mated; with legal moves only there is nothing to search.
    Board mated("4k3R/R8/9/9/9/9/9/9/9/3K5 b");
    Lawyer matedLawyer(mated);
    ternEngine searcher(mated, matedLawyer);
    // The score depends on the ply where the mate stands: ply 0 gives -2000, ply 1 gives -1999 and
    // ply 3 gives -1997. A mate further from the root is therefore less bad for the side that
    // suffers it.
    for (int ply : {0, 1, 3}) {
        SCOPED_TRACE(ply);
        std::vector<PVEntry> pv;
        EXPECT_EQ(searcher.search(pv, -3000, 3000, ply, ply + 2, true, true, true), ply - 2000);
        ASSERT_EQ(pv.size(), 1u);
        EXPECT_EQ(pv.front().tag, PVEntry::NoMove);
    }
    // Through think the mated side finds no move at all.
    searcher.think();
    EXPECT_TRUE(searcher.getMove().isNull());
}

TEST_F(TernEngine, AKingLeftToBeTakenScores3000) {
    Board board("3k5/9/9/9/9/9/9/9/9/3K5 r"); // red to move could take the black king
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    std::vector<PVEntry> pv;
    // The kings face each other on the open d file, so red can capture at once. The 3000 lies
    // above every mate score, which is at most 2000, so a king left hanging is never mistaken for
    // a mate.
    EXPECT_EQ(engine.search(pv, -3000, 3000, 1, 3, false, true, true), 3000);
    ASSERT_EQ(pv.size(), 1u);
    EXPECT_EQ(pv.front().tag, PVEntry::KingCapture);
}

// One combination of option values, kept as the strings the store takes. The last three fields
// have defaults, so a row names them only where it needs something else.
struct SearchSetup {
    const char* search;
    const char* iterative;
    const char* quiescence;
    const char* verifynull;
    const char* hashadjust;
    const char* qnull;
    const char* hash = "on";
    const char* nullmove = "on";
    const char* post = "off";
};

// The values follow the field order of SearchSetup. The seventh row, for example, has seven
// values: negascout with the five switches after it off, then hash off, while nullmove stays on
// and post off by default.
const SearchSetup kSetups[] = {
    {"alphabeta", "off", "off", "on", "off", "off"},
    {"alphabeta", "on", "off", "on", "off", "off", "on", "on", "on"},
    {"alphabeta", "off", "on", "off", "on", "on"},
    {"alphabeta", "off", "on", "on", "off", "off", "off", "off"},
    {"negascout", "off", "off", "on", "off", "off"},
    {"negascout", "on", "on", "on", "on", "off"},
    {"negascout", "off", "off", "off", "off", "off", "off"},
    {"mtd", "off", "off", "on", "off", "off"},
    {"mtd", "on", "on", "off", "on", "on", "on", "off", "on"},
};

// The reset comes first so that nothing is left over from the previous setup; it also restores
// options that SearchSetup lacks, such as useOpeningBook and qhash. Callers apply a setup before
// they build the engine that is to use it.
void apply(const SearchSetup& s, int depth) {
    terntest::resetEngineOptions(depth);
    Options::_defaultOptions.setValue("search", s.search);
    Options::_defaultOptions.setValue("iterative", s.iterative);
    Options::_defaultOptions.setValue("quiescence", s.quiescence);
    Options::_defaultOptions.setValue("verifynull", s.verifynull);
    Options::_defaultOptions.setValue("hashadjust", s.hashadjust);
    Options::_defaultOptions.setValue("qnull", s.qnull);
    Options::_defaultOptions.setValue("hash", s.hash);
    Options::_defaultOptions.setValue("nullmove", s.nullmove);
    Options::_defaultOptions.setValue("post", s.post);
}

// Each call has its own board and engine, so no position or waiting move carries over from one
// setup to the next.
std::string chosen(const std::string& fen) {
    Board board(fen);
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    engine.think();
    return engine.getMove().getText();
}

TEST_F(TernEngine, NeverLeavesItsKingToBeTaken) {
    // Red is in check from the rook on e5; taking the horse on i1 would win material but
    // leave the king to be taken. Only the king step to f0 and the block on e1 are legal.
    const std::string fen = "3k5/9/9/9/4r4/9/9/9/R7h/4K4 r";
    for (const auto& s : kSetups) {
        // Depth 1 is the hard case, because the capture of the king would come on the second ply,
        // beyond the nominal depth.
        for (int depth = 1; depth <= 3; ++depth) {
            SCOPED_TRACE(std::string(s.search) + " iterative " + s.iterative + " quiescence " + s.quiescence +
                         " depth " + std::to_string(depth));
            apply(s, depth);
            const std::string move = chosen(fen);
            // The step to d0 is no way out: the king would face the black king on d9 down the open
            // file.
            EXPECT_TRUE(move == "e0f0" || move == "a1e1") << move;
        }
    }
}

TEST_F(TernEngine, FindsAWinningMove) {
    // Red wins at once with i7i9 (mate) or a8f8 (black is left without a move, which loses
    // too); every other move lets the black king out.
    const std::string fen = "4k4/R8/8R/9/9/9/9/9/9/3K5 r";
    for (const auto& s : kSetups) {
        for (int depth = 2; depth <= 3; ++depth) {
            SCOPED_TRACE(std::string(s.search) + " iterative " + s.iterative + " quiescence " + s.quiescence +
                         " depth " + std::to_string(depth));
            apply(s, depth);
            Board board(fen);
            Lawyer lawyer(board);
            ternEngine engine(board, lawyer);
            // A mate scores 2000 minus its distance in plies, so this bound accepts any win within
            // 100 plies.
            EXPECT_GE(engine.think(), 1900);
            const Move move = engine.getMove();
            ASSERT_TRUE(lawyer.legalMove(move)) << move.getText();
            // At depth 3 a winning score and a legal move are enough here; the test for the
            // quickest mate demands the immediate win at depths 3 to 5.
            if (depth == 2) {
                board.makeMove(move);
                EXPECT_TRUE(terntest::legalTexts(board).empty()) << move.getText();
            }
        }
    }
}

TEST_F(TernEngine, PlaysTheQuickestMateAndScoresItByItsDistance) {
    // Each position has a mate in one (checkmate or no move left) beside longer wins; a
    // deeper search must still take the mate in one and score it 2000 - 1.
    const char* const fens[] = {
        "4k4/R8/8R/9/9/9/9/9/9/3K5 r", "3k5/R8/9/9/9/9/9/9/9/5K2R r",   "5k2r/9/9/9/9/9/9/9/r8/3K5 b",
        "3k5/4P4/9/9/9/9/9/9/9/5K3 r", "5k3/3P5/4P4/9/9/9/9/9/9/4K4 r",
    };
    for (const auto& s : kSetups) {
        for (const char* fen : fens) {
            for (int depth = 3; depth <= 5; ++depth) {
                SCOPED_TRACE(std::string(s.search) + " iterative " + s.iterative + " quiescence " +
                             s.quiescence + " depth " + std::to_string(depth) + " " + fen);
                apply(s, depth);
                Board board(fen);
                Lawyer lawyer(board);
                ternEngine engine(board, lawyer);
                // The mated side stands at ply 1 and scores 1 - 2000 = -1999, which is 1999 for
                // the side that mates. A win that takes three plies would score only 1997, so the
                // exact comparison tells them apart.
                EXPECT_EQ(engine.think(), ternEngine::MATE_SCORE - 1);
                const Move move = engine.getMove();
                ASSERT_TRUE(lawyer.legalMove(move)) << move.getText();
                board.makeMove(move);
                // An empty list covers both checkmate and a side with no move left, since both
                // lose.
                EXPECT_TRUE(terntest::legalTexts(board).empty()) << move.getText();
            }
        }
    }
}

TEST_F(TernEngine, StillMovesInALostPosition) {
    // Black's only legal move is e9f9, after which red mates; every search kind must still
    // play it rather than give up with no move.
    const std::string fen = "4k4/R8/8R/9/9/9/9/9/9/3K5 b";
    for (const auto& s : kSetups) {
        // Depth 1 ends before red's mating reply and the deeper searches can reach it; the move
        // must be the same in both cases.
        for (int depth = 1; depth <= 4; ++depth) {
            SCOPED_TRACE(std::string(s.search) + " iterative " + s.iterative + " quiescence " + s.quiescence +
                         " depth " + std::to_string(depth));
            apply(s, depth);
            // On d9 the king would face the red king down the open file, and e8 is covered by the
            // rook on a8, so only f9 remains.
            EXPECT_EQ(chosen(fen), "e9f9");
        }
    }
}

TEST_F(TernEngine, EverySearchKindMovesLegallyAlongRandomGames) {
    std::mt19937 rng(5);
    for (const auto& s : kSetups) {
        // The capture search has no stand-pat, so it grows too fast for busy middlegames;
        // the fixed positions above cover it.
        if (std::string(s.quiescence) == "on") continue;
        SCOPED_TRACE(std::string(s.search) + " iterative " + s.iterative + " quiescence " + s.quiescence);
        apply(s, 2);
        int positions = 0;
        // Games end after 100 plies or when a side has no move, so new ones are started until 120
        // positions have been searched for this setup.
        while (positions < 120) {
            Board board;
            Lawyer lawyer(board);
            ternEngine engine(board, lawyer);
            for (int ply = 0; ply < 100 && positions < 120; ++ply, ++positions) {
                std::vector<Move> legal;
                // Generated before the search, so the list is an independent answer to whether the
                // engine should find a move at all.
                lawyer.generateMoves(legal, true);
                engine.think();
                // Fetched even when no legal move exists; the engine would refuse the next think
                // if its move were not taken.
                const Move move = engine.getMove();
                if (legal.empty()) {
                    EXPECT_TRUE(move.isNull()) << board.getPosition();
                    break;
                }
                ASSERT_TRUE(lawyer.legalMove(move)) << move.getText() << " in " << board.getPosition();
                // A random move is played instead of the engine's own, which leads to positions it
                // would not choose. The same engine goes on to search them, so it has to follow
                // changes made directly on the board.
                board.makeMove(legal[rng() % legal.size()]);
            }
        }
    }
}

TEST_F(TernEngine, SideToMoveIsTheBoards) {
    Board board;
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    EXPECT_EQ(engine.sideToMove(), RED);
    // firstMove sets the side on the board itself, so the board and the engine cannot disagree
    // about whose turn it is.
    engine.firstMove(BLACK);
    EXPECT_EQ(board.getSideToMove(), BLACK);
    EXPECT_EQ(engine.sideToMove(), BLACK);
    engine.think();
    const Move reply = engine.getMove();
    // An empty cell reads as 0, and that is tested first so that colourOf gets a real piece.
    EXPECT_TRUE(board.piece(reply.from) != 0 && colourOf(board.piece(reply.from)) == BLACK)
        << reply.getText();
}

TEST_F(TernEngine, VariationText) {
    const auto entry = [](const char* text, int tag) { return PVEntry{Move(std::string(text)), tag}; };
    // A plain move is followed by a space and a tag adds its marker after that. A null move prints
    // no text of its own, so only its marker appears, as in "h2e2 {NM}".
    const struct {
        std::vector<PVEntry> pv;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{entry("h2e2", 0), entry("h9g7", 0)}, "h2e2 h9g7 "},
        {{entry("h2e2", 0), entry("h9g7", 1)}, "h2e2 h9g7 {HT}"},
        {{entry("h2e2", 0), PVEntry{Move::_null, 2}}, "h2e2 {NM}"},
        {{entry("h2e2", 0), PVEntry{Move::_null, 3}}, "h2e2 (MATE}"},
        {{PVEntry{Move::_null, 4}}, "{MC}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ternEngine::variationText(c.pv), c.text);
}

TEST_F(TernEngine, SearchDepthFollowsTheOptionStore) {
    Board board;
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    // Values that yield no positive number, such as x1, the empty string, 0 and -4, fall back to
    // 3, and 400 is cut to 32. Values inside the range, 5 and 1, are taken as they are.
    const struct {
        const char* value;
        int depth;
    } cases[] = {{"5", 5}, {"3abc", 3}, {"x1", 3}, {"", 3}, {"0", 3}, {"-4", 3}, {"400", 32}, {"1", 1}};
    // The engine is not rebuilt between the cases, so it must pick up each change from the store
    // while it is alive.
    for (const auto& c : cases) {
        Options::_defaultOptions.setValue("searchPly", c.value);
        EXPECT_EQ(engine.getSearchDepth(), c.depth) << c.value;
    }
    // A new engine starts from the value already in the store.
    Options::_defaultOptions.setValue("searchPly", "4");
    ternEngine later(board, lawyer);
    EXPECT_EQ(later.getSearchDepth(), 4);
    // "computerColor" asks for a new move.
    engine.think();
    ASSERT_TRUE(engine.doneThinking());
    Options::_defaultOptions.setValue("computerColor", "b");
    // The finished move was never fetched, so the state can only have gone back because the option
    // change discarded it.
    EXPECT_EQ(engine.getState(), ternEngine::MoveTaken);
}

// Does nothing when notified; it exists to be registered, because the return value of addObserver
// reveals how many observers there are.
class CountingObserver : public OptionsObserver {
public:
    void optionChanged(const std::string&) override {}
};

TEST_F(TernEngine, ADestroyedEngineLeavesTheOptionStore) {
    CountingObserver probe;
    // The probe counts itself, so this is the number of observers without an engine, plus one.
    const int before = Options::_defaultOptions.addObserver(&probe);
    Options::_defaultOptions.removeObserver(&probe);
    {
        Board board;
        Lawyer lawyer(board);
        ternEngine engine(board, lawyer);
        // The one extra observer is the engine, which registers itself while it is being built.
        EXPECT_EQ(Options::_defaultOptions.addObserver(&probe), before + 1);
        Options::_defaultOptions.removeObserver(&probe);
    }
    // The engine went out of scope at the brace above, so the count must be back where it started.
    EXPECT_EQ(Options::_defaultOptions.addObserver(&probe), before);
    Options::_defaultOptions.removeObserver(&probe);
    Options::_defaultOptions.setValue("searchPly", "3"); // would reach a dead engine otherwise
}

TEST_F(TernEngine, PlaysFromItsBookOnlyWhatIsLegal) {
    testsupport::TempDir dir;
    // The position after h2e2, spelled exactly as the board writes it, because the book is looked
    // up by that text.
    const std::string after = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b";
    dir.write("book.dat", std::string(Board::START_FEN) + ": h2e2\n" + after + ": a6a4\n");
    // The path and the switch are both set before the engine is built, since hasBook is expected
    // to be true straight after construction.
    ternEngine::setBookPath(dir.file("book.dat"));
    Options::_defaultOptions.setValue("useOpeningBook", "on");
    Board board;
    Lawyer lawyer(board);
    ternEngine engine(board, lawyer);
    ASSERT_TRUE(engine.hasBook());
    engine.think();
    EXPECT_EQ(engine.getResult().size(), 1u);
    EXPECT_EQ(engine.getMove().getText(), "h2e2");
    // No nodes were counted, so the move came from the book and not from a search.
    EXPECT_EQ(engine.nodeCount(), 0u);
    // The book's a6a4 is two steps for a pawn: not legal, so the engine searches instead.
    board.makeMove(Move("h2e2"));
    engine.think();
    const Move reply = engine.getMove();
    EXPECT_NE(reply.getText(), "a6a4");
    EXPECT_TRUE(lawyer.legalMove(reply)) << reply.getText();
    // Nodes were counted this time, which shows that the refused book move led to a real search.
    EXPECT_GT(engine.nodeCount(), 0u);
}

TEST_F(TernEngine, DropsAMissingOrEmptyBook) {
    testsupport::TempDir dir;
    dir.write("empty.dat", "");
    Options::_defaultOptions.setValue("useOpeningBook", "on");
    for (const std::string& path : {dir.file("missing.dat"), dir.file("empty.dat")}) {
        ternEngine::setBookPath(path);
        Board board;
        Lawyer lawyer(board);
        // Whatever the constructor prints about the unusable book is captured and dropped; only
        // hasBook decides the test.
        testing::internal::CaptureStderr();
        ternEngine engine(board, lawyer);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(engine.hasBook()) << path;
    }
    Options::_defaultOptions.setValue("useOpeningBook", "off");
    Board board;
    Lawyer lawyer(board);
    ternEngine without(board, lawyer);
    EXPECT_FALSE(without.hasBook());
}

} // namespace
