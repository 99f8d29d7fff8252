// Random games through AI_Crane against GameRule: in every position the computer's move
// is legal for the side to move, and the engine's own position is the game's position
// after that move. Random human moves and take-backs keep the two boards in step.
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "tests/support/TempDir.h"

#include <random>

using namespace cranetest;

// Plays seeded random games on a GameRule board and an AI_Crane engine side by side until 2000
// engine moves have been checked. Each ply draws a number from 0 to 9: 0 takes a move back, 1 to 5
// asks the engine, and 6 to 9 plays a random legal move as the human. After each of these, both
// boards must match.
TEST(CraneRandomPlay, EveryComputerMoveIsLegalAndMade) {
    Crane::SetBookPath(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/BOOK.DAT");
    std::mt19937 rng(2024);
    int checked = 0;
    int game = 0;
    while (checked < 2000) {
        ++game;
        auto rule = GameRule::create();
        rule->resetGameBoard();
        auto engine = AI_Crane::CreateAIEngineLib();
        engine->startGame("", {}, 1);
        // Even games use the book and odd ones do not, so both sources of moves are covered.
        Crane::set_use_book(game % 2 == 0);
        srand48(game);
        int side = 0;
        for (int ply = 0; ply < 160 && checked < 2000; ++ply) {
            const auto legal = legalMoves(*rule, side);
            if (legal.empty() || rule->canDraw()) break;
            const unsigned roll = rng() % 10;
            // With no history there is nothing to take back, so a 0 then falls through to an
            // engine move.
            if (roll == 0 && !rule->getHistory()->isEmpty()) {
                rule->undo();
                engine->humanUnMove();
                side ^= 1;
                ASSERT_EQ(engineBoard(Crane::position()), ruleBoard(*rule))
                    << "game " << game << " ply " << ply;
                continue;
            }
            std::string move;
            if (roll < 6) {
                engine->setDifficultyLevel(1 + static_cast<int>(rng() % 2));
                move = engine->genMove();
                ASSERT_EQ(legal.count(move), 1u) << "game " << game << " ply " << ply << " move " << move;
                ++checked;
            } else {
                auto it = legal.begin();
                std::advance(it, static_cast<long>(rng() % legal.size()));
                move = *it;
            }
            int from = -1, to = -1;
            ASSERT_TRUE(Notation::parseMoveText(move, from, to)) << move;
            // GameRule is given a move object from its own generator, found by its two cell
            // numbers.
            for (const auto& m : rule->GenMove(side)) {
                if (m->from()->getCellId() == from && m->to()->getCellId() == to) {
                    rule->move(m);
                    break;
                }
            }
            // genMove() has already made its move on the engine's position, so only human moves
            // are passed on.
            if (roll >= 6) engine->humanMove(from, to);
            side ^= 1;
            ASSERT_EQ(engineBoard(Crane::position()), ruleBoard(*rule)) << "game " << game << " ply " << ply;
            ASSERT_EQ(engine->sideToMove(), side);
        }
    }
    EXPECT_GE(checked, 2000);
    testsupport::TempDir dir;
    // Loading an empty file drops the committed book from the engine's global table before other
    // tests run.
    dir.write("empty.dat", "");
    Crane::SetBookPath(dir.file("empty.dat"));
    Crane::LoadBook();
    Crane::SetBookPath("res/BOOK.DAT");
    Crane::set_use_book(true);
}
