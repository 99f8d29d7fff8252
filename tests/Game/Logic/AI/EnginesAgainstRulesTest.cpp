// Every engine behind AIEngineLib, driven the way the game controller drives it: random
// human moves reported with humanMove, take-backs with humanUnMove, and computer moves
// (for either side, as a hint is) that must be legal by GameRule in the game's position.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <set>

namespace {

// The name ends up in the test's name and in failure messages. The factory runs once per game, so
// the four games don't share an engine.
struct Engine {
    const char* name;
    std::function<std::shared_ptr<AIEngineLib>()> create;
};

class EnginesAgainstRules : public ::testing::TestWithParam<Engine> {};

} // namespace

TEST_P(EnginesAgainstRules, ComputerMovesAreLegalInTheGamesPosition) {
    Log::setMuted(true);
    std::atomic<bool> gameOver{false};
    AI_Kite::setGameOverFlag(&gameOver);
    // A fixed seed gives the same rolls in every run, and taking them with % rather than a library
    // distribution keeps them the same across standard libraries.
    std::mt19937 rng(99);
    int checked = 0;
    for (int game = 0; game < 4; ++game) {
        auto rule = GameRule::create();
        rule->resetGameBoard();
        auto engine = GetParam().create();
        engine->firstMove(0);
        engine->startGame(Notation::kStartFEN, {}, 2);
        // A resignation in the game before can leave the flag set, which would end this game at
        // its first genMove.
        gameOver = false;
        int side = 0;
        for (int ply = 0; ply < 40; ++ply) {
            std::set<std::string> legal;
            std::vector<std::shared_ptr<GameMove>> moves = rule->GenMove(side);
            for (const auto& m : moves)
                legal.insert(Notation::moveText(m->from()->getCellId(), m->to()->getCellId()));
            if (legal.empty()) break;
            const unsigned roll = rng() % 10;
            // One ply goes back on both boards and the turn flips once. With fewer than two moves
            // in the history, a roll of 0 falls through to the computer move below.
            if (roll == 0 && rule->getHistory()->getListMove().size() >= 2) {
                rule->undo();
                engine->humanUnMove();
                side ^= 1;
                continue;
            }
            std::shared_ptr<GameMove> chosen;
            if (roll < 5) {
                const std::string text = engine->genMove();
                if (gameOver) break; // a resignation: the game is over
                ASSERT_EQ(legal.count(text), 1u)
                    << GetParam().name << " game " << game << " ply " << ply << " returned '" << text << "'";
                ++checked;
                for (const auto& m : moves)
                    if (Notation::moveText(m->from()->getCellId(), m->to()->getCellId()) == text) chosen = m;
                // The engine is not told about its own move, so later answers stay legal only if
                // genMove has already played it on the engine's board.
                rule->move(chosen);
            } else {
                // The list cannot be empty here, since the loop breaks off above when there is no
                // legal move.
                chosen = moves[rng() % moves.size()];
                rule->move(chosen);
                engine->humanMove(chosen->from()->getCellId(), chosen->to()->getCellId());
            }
            side ^= 1;
        }
        engine->endGame();
    }
    AI_Kite::setGameOverFlag(nullptr);
    // Four games of 40 rolls make at most 160, and about four in ten lead to genMove, roughly 64
    // checks. The bound fails a run that broke off early with little tested.
    EXPECT_GT(checked, 40);
}

INSTANTIATE_TEST_SUITE_P(All, EnginesAgainstRules,
                         ::testing::Values(Engine{"Crane", [] { return AI_Crane::CreateAIEngineLib(); }},
                                           Engine{"Kite", [] { return AI_Kite::CreateAIEngineLib(); }},
                                           Engine{"Tern", [] { return AI_Tern::CreateAIEngineLib(); }}),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param.name);
                         });
