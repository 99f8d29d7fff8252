// A dark-chess game: the seeded deal, moves that turn pieces over from it and take-backs
// that turn them face down again, the result, and the saved form read back.
#include "Classes/Game/Logic/DarkGame.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/DarkRecord.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Plays dark-chess games through DarkGame and checks the position, the deal, the result and the
// saved text after moves and take-backs. A seed or a hand-set deal fixes what lies under the
// face-down pieces, so every expected kind can be read from the deal beforehand. Cells count from
// a0 along the rows, nine to a row: 19 is b2 and 82 is b9. A game needs start or setUp before its
// first move; the history test drives DarkHistory directly, without a game.
class DarkGameTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
};

// One digit per cell, the kind plus one: a rook, kind 4, prints as 5, and a cell without a dealt
// piece has kind -1 and prints as 0. Two deals are equal exactly when these texts are.
std::string dealText(const DarkDeal& deal) {
    std::string text;
    for (int cell = 0; cell < 90; ++cell)
        text += static_cast<char>('0' + deal.kindAt(cell) + 1);
    return text;
}

// Plays `plies` moves, each the move of the list that `pick` chooses.
void playSome(DarkGame& game, int plies, unsigned pick) {
    // The check for a finished game also protects the modulo below: a side without a legal move
    // has lost, so a game still running has a non-empty list. With pick 1 and i 2 the sum is 7 +
    // 26 = 33, which in a list of 30 moves chooses index 3.
    for (int i = 0; i < plies && !game.result().isOver(); ++i) {
        DarkPosition position = game.position();
        DarkPosition::MoveList list;
        position.legalMoves(list);
        const auto& m =
            list.moves[(pick * 7 + static_cast<unsigned>(i) * 13) % static_cast<unsigned>(list.size)];
        ASSERT_TRUE(game.play(m.from, m.to));
    }
}

} // namespace

TEST_F(DarkGameTest, TheDealIsFixedBySeedFitsTheStartAndVaries) {
    const DarkPosition start;
    std::set<std::string> deals;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        const DarkDeal deal = DarkDeal::shuffle(seed);
        EXPECT_TRUE(deal.fits(start)) << seed;
        EXPECT_EQ(dealText(deal), dealText(DarkDeal::shuffle(seed)));
        deals.insert(dealText(deal));
    }
    // The set drops duplicates, so 40 entries mean that no two of these seeds gave the same deal.
    EXPECT_EQ(deals.size(), 40u);
    // One seed's deal, written down: the same on every machine and every build, so a
    // saved seed or a match can be replayed.
    EXPECT_EQ(dealText(DarkDeal::shuffle(1)),
              "563703477000000000020000060707020504000000000000000000207060503060000050000000000477704372");
}

TEST_F(DarkGameTest, AMoveTurnsOverWhatTheDealSaysAndATakeBackTurnsItDownAgain) {
    DarkGame game;
    game.start(7);
    const DarkDeal deal = game.startDeal();
    const std::string start = game.position().writeFEN();
    // The cannon's point takes the face-down piece on the horse's point.
    ASSERT_TRUE(game.play(19, 82));
    EXPECT_EQ(game.position().at(82), DarkPosition::code(0, deal.kindAt(19)));
    EXPECT_EQ(game.position().taken().back(), DarkPosition::code(1, deal.kindAt(82)));
    // The outcome names both hidden kinds: turned is the piece that moved, uncovered the one it
    // captured. Both must match the deal at the points where the pieces lay before the move.
    EXPECT_EQ(game.plies().back().outcome.turned, deal.kindAt(19));
    EXPECT_EQ(game.plies().back().outcome.uncovered, deal.kindAt(82));
    EXPECT_FALSE(game.play(19, 82)) << "no longer legal";
    ASSERT_TRUE(game.undo());
    EXPECT_EQ(game.position().writeFEN(), start);
    // Only one move was played, so there is nothing left to take back, and undo reports that by
    // returning false.
    EXPECT_FALSE(game.undo());
    // The take-back put the pieces back in the deal: played again, the same kinds show.
    ASSERT_TRUE(game.play(19, 82));
    EXPECT_EQ(game.position().at(82), DarkPosition::code(0, deal.kindAt(19)));
}

TEST_F(DarkGameTest, ASideWithoutALegalMoveHasLost) {
    DarkPosition position;
    std::string error;
    // The letters after the side to move account for every piece but one red rook, so the
    // face-down X on a0 can only be that rook. Kind 4 in the deal below says the same.
    ASSERT_TRUE(position.readFEN("3k5/9/9/9/9/9/9/9/9/X3K4 r AAEEHHRCCPPPPPaaeehhrrccppppp 0", error))
        << error;
    DarkDeal deal;
    deal.set(0, 4);
    struct End {
        int to;
        const char* what;
        const char* result;
    };
    // On d0 (cell 3) the rook checks along the open d file; on a8 (cell 72) it covers d8 without
    // giving check. In both cases e9 is closed to black's general because it would face red's on
    // the open e file.
    for (const End end : {End{3, "mate on the d file", "red wins: checkmate"},
                          End{72, "a8: black is not in check but cannot move", "red wins: stalemate"}}) {
        DarkGame game;
        ASSERT_TRUE(game.setUp(position, deal));
        EXPECT_FALSE(game.result().isOver());
        ASSERT_TRUE(game.play(0, end.to)) << end.what;
        EXPECT_EQ(game.result().text(), end.result) << end.what;
        EXPECT_FALSE(game.play(84, 75)) << "no move once the game is over";
    }
    DarkDeal wrong;
    wrong.set(0, 3);
    DarkGame game;
    EXPECT_FALSE(game.setUp(position, wrong)) << "a horse where only a rook is left face down";
}

TEST_F(DarkGameTest, AThirdRepetitionEndsTheGameAndPerpetualCheckLoses) {
    struct Cycle {
        const char* what;
        const char* fen;
        int rookFrom, rookTo;
        const char* result;
    };
    // Red's rook goes back and forth, black's general between e8 and e9.
    const Cycle cases[] = {
        {"the rook checks with every move", "8R/4k4/9/9/9/9/9/9/9/3K5 r AAEEHHRCCPPPPPaaeehhrrccppppp 0", 89,
         80, "black wins: perpetual check"},
        {"no checks", "9/4k4/9/8R/9/9/9/9/9/3K5 r AAEEHHRCCPPPPPaaeehhrrccppppp 0", 62, 61,
         "draw: repetition"},
    };
    for (const Cycle& c : cases) {
        DarkPosition position;
        std::string error;
        ASSERT_TRUE(position.readFEN(c.fen, error)) << error;
        DarkGame game;
        ASSERT_TRUE(game.setUp(position, DarkDeal()));
        // The starting position counts as the first occurrence and each round of four moves brings
        // it back once, so the third comes with the last move of the second round. In the first
        // case the rook checks from i8 along row 8 and from i9 along row 9, wherever the general
        // steps.
        for (int round = 0; round < 2; ++round) {
            EXPECT_FALSE(game.result().isOver()) << c.what << ": only two occurrences so far";
            ASSERT_TRUE(game.play(c.rookFrom, c.rookTo)) << c.what;
            ASSERT_TRUE(game.play(76, 85)) << c.what;
            ASSERT_TRUE(game.play(c.rookTo, c.rookFrom)) << c.what;
            ASSERT_TRUE(game.play(85, 76)) << c.what;
        }
        EXPECT_EQ(game.result().text(), c.result) << c.what;
        // Taking back the move that completed the third occurrence must reopen the game, so the
        // result has to follow the shortened history.
        ASSERT_TRUE(game.undo());
        EXPECT_FALSE(game.result().isOver()) << c.what << ": taken back";
    }
}

TEST_F(DarkGameTest, TheSavedGameReadsBackAsItWas) {
    DarkGame game;
    game.start(3);
    playSome(game, 40, 1);
    // Makes sure the game did not end early, so that the record has a fair number of moves to read
    // back.
    ASSERT_GT(game.plies().size(), 10u);
    const std::string saved = DarkRecord::write(game);
    DarkGame read;
    std::string error;
    ASSERT_TRUE(DarkRecord::read(saved, read, error)) << error << "\n" << saved;
    EXPECT_EQ(read.position().writeFEN(), game.position().writeFEN());
    // Writing the game again compares the whole record, including the deal and the moves, which
    // the visible position alone does not show.
    EXPECT_EQ(DarkRecord::write(read), saved);
    // Taking everything back reaches the start with the same deal.
    while (read.undo()) {
    }
    EXPECT_EQ(dealText(read.startDeal()), dealText(DarkDeal::shuffle(3)));
}

TEST_F(DarkGameTest, ASavedGameThatDoesNotHoldTogetherIsRefused) {
    DarkGame game;
    game.start(5);
    playSome(game, 6, 2);
    const std::string saved = DarkRecord::write(game);
    const size_t deal = saved.find("deal ") + 5, moves = saved.find("moves");
    // Each bad text is a fresh copy of the good one with a single spot replaced, so nothing else
    // can cause the refusal. A length of 0 inserts without removing, and replacing the word
    // "moves" puts the new move before those already recorded.
    const auto with = [&saved](size_t at, size_t length, const std::string& by) {
        std::string text = saved;
        return text.replace(at, length, by);
    };
    struct Bad {
        const char* what;
        std::string text;
    };
    std::string swappedCase = saved;
    // Flipping bit 0x20 changes the case of an ASCII letter, and the case tells the side: the kind
    // stays the same but the piece now belongs to the other player.
    swappedCase[deal] = static_cast<char>(swappedCase[deal] ^ 0x20);
    // The third-rook text swaps fifteen letters for fifteen, with three rooks and only four pawns,
    // so the length still fits and the refusal must come from counting the kinds.
    const Bad cases[] = {
        {"another header", with(0, 14, "quorlin-dark 2")},
        {"a deal letter of the other side", swappedCase},
        {"a deal one letter short", with(deal, 1, "")},
        {"a deal one letter long", with(deal, 0, "P")},
        {"a deal with a third rook", with(deal, 15, "RRRAAEEHHCCPPPP")},
        {"an illegal move", with(moves, 5, "moves a0a9")},
        {"a move that misstates what it turned", with(moves, 5, "moves a3a4=K")},
        {"a line after the moves", saved + "more\n"},
        {"no moves line", saved.substr(0, moves)},
        {"the start refused", with(saved.find("start ") + 6, 1, "n")},
    };
    for (const Bad& c : cases) {
        DarkGame read;
        std::string error;
        EXPECT_FALSE(DarkRecord::read(c.text, read, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Some of these texts go wrong only after valid moves, such as the extra last line, so
        // this shows that no partly read game is left behind.
        EXPECT_EQ(read.plies().size(), 0u) << c.what << ": a refused text changed the game";
    }
}

TEST_F(DarkGameTest, RandomGamesKeepThePositionWholeAndTakeBackToTheStart) {
    for (uint64_t seed = 0; seed < 30; ++seed) {
        DarkGame game;
        game.start(seed);
        const std::string start = game.position().writeFEN();
        for (unsigned ply = 0; ply < 150 && !game.result().isOver(); ++ply) {
            DarkPosition position = game.position();
            // The text form holds the whole visible position, face-down kinds included.
            DarkPosition again;
            std::string error;
            ASSERT_TRUE(again.readFEN(position.writeFEN(), error)) << error;
            for (int side = 0; side < 2; ++side)
                for (int kind = 0; kind < DarkPosition::kKinds; ++kind)
                    ASSERT_EQ(again.poolCount(side, kind), position.poolCount(side, kind));
            // Checked again at every ply because playing on must leave the stored start and its
            // deal as they were; take-backs and records depend on them.
            ASSERT_TRUE(game.startDeal().fits(game.startPosition()));
            // The legal moves are the pseudo-legal ones that keep the general safe.
            DarkPosition::MoveList legal, pseudo;
            position.legalMoves(legal);
            position.pseudoMoves(pseudo, false);
            int safe = 0;
            for (int i = 0; i < pseudo.size; ++i)
                safe += position.leavesKingSafe(pseudo.moves[i]) ? 1 : 0;
            ASSERT_EQ(safe, legal.size);
            // A game that is not over must offer a move. The modulo below needs this too: with
            // seed 2 and ply 3 the sum is 62 + 51 = 113, which in a list of 40 moves gives index
            // 33.
            ASSERT_GT(legal.size, 0);
            const auto& m = legal.moves[(seed * 31 + ply * 17) % static_cast<unsigned>(legal.size)];
            ASSERT_TRUE(game.play(m.from, m.to));
        }
        while (game.undo()) {
        }
        EXPECT_EQ(game.position().writeFEN(), start) << seed;
    }
}

TEST_F(DarkGameTest, ATurnOverOrACaptureStartsTheRepetitionCountAfresh) {
    // The history only counts what it is given: a and b differ in the rook's point and the side to
    // move, and need not follow from each other by legal moves. The flag passed to add marks a
    // position reached by a turn-over or a capture.
    DarkHistory history;
    DarkPosition a, b;
    std::string error;
    ASSERT_TRUE(a.readFEN("9/4k4/9/8R/9/9/9/9/9/3K5 r AAEEHHRCCPPPPPaaeehhrrccppppp 0", error)) << error;
    ASSERT_TRUE(b.readFEN("9/4k4/9/7R1/9/9/9/9/9/3K5 b AAEEHHRCCPPPPPaaeehhrrccppppp 0", error)) << error;
    history.reset(a);
    history.add(b, false);
    history.add(a, false);
    history.add(b, false);
    EXPECT_FALSE(history.judge().isOver()) << "b twice";
    history.add(a, true);
    history.add(b, false);
    EXPECT_FALSE(history.judge().isOver()) << "b three times, but only once since the turn-over";
    // Removes the last b and the flagged a, leaving a, b, a, b. With the flagged entry gone the
    // earlier occurrences count again, so the next a and b bring b to its third.
    history.removeLast();
    history.removeLast();
    history.add(a, false);
    history.add(b, false);
    EXPECT_EQ(history.judge().text(), "draw: repetition");
}
