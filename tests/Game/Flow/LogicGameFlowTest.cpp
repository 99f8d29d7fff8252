// Whole games played through the game screen and the game actions, with the fake
// engine and a temporary settings store.
#include "tests/support/FlowHarness.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/User/SetPositionProgress.h"
#include "Classes/Game/Logic/Utility.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// A shown move and a move of the history are the same move.
bool same(const MovePayload& shown, const std::shared_ptr<GameMove>& move) {
    return move && shown.from == move->from()->getCellId() && shown.to == move->to()->getCellId() &&
           shown.piece == move->from()->getIndex();
}

TakeBackPayload takeBackOf(const Payload& data) {
    const auto* takeBack = std::get_if<TakeBackPayload>(&data);
    return takeBack ? *takeBack : TakeBackPayload{};
}

using Kind = LogicGame::EngineKind;

// Red mates at once with the rook from i0 to i9 (cell 8 to 89).
const char* const kMateInOne = "4k4/R8/9/9/9/9/9/9/9/3K4R r";
// Black to move first.
const char* const kBlackFirst = "4k4/9/9/9/9/9/9/9/4P4/3K5 b";

// The size test has to come first: with a shorter s the unsigned subtraction would wrap to a huge
// offset and compare would throw. With tail " r" it looks at the last two characters of a saved
// position, the side to move.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The string table is static, so it is emptied before loading, and the callers reset it again when
// they finish to keep these entries out of later tests. Of the four levels filled in, 2 is the one
// where black moves first; 1, 119 and 120 share the mate in one.
void loadPositions() {
    LocalizedStrings::reset();
    LocalizedStrings::loadText(std::string("\"FEN1\" = \"") + kMateInOne + "\";\n\"FEN2\" = \"" +
                               kBlackFirst + "\";\n\"FEN119\" = \"" + kMateInOne + "\";\n\"FEN120\" = \"" +
                               kMateInOne + "\";\n");
}

// The controller's board and the engine's board (the newest engine, or `engine`) hold the
// same position.
void expectInStep(FlowHarness& h, FakeEngine* engine = nullptr) {
    if (!engine) engine = h.engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->rule.writeFEN(), g_logic->getGameRule()->writeFEN());
    EXPECT_EQ(engine->side, g_logic->playerTurn());
}

} // namespace

TEST(LogicGameFlow, ANormalGameAgainstTheFirstBossIsPlayedToItsEndAndCounted) {
    FlowHarness h;
    g_userInfo->bossIndex = 0;
    h.join(0);
    ASSERT_EQ(h.kinds, std::vector<Kind>{Kind::Kite});
    EXPECT_EQ(h.engine()->startFen, LogicGame::kStartFEN);
    EXPECT_EQ(h.engine()->level, 2);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_START), 1);
    EXPECT_EQ(g_logic->gameState(), 1);

    // Every position saved on the way is the human's turn.
    int checkedSaves = 0;
    for (int ply = 0; ply < 600 && h.record.gamesEnded == 0; ++ply) {
        h.pump();
        if (g_logic->gameState() == 1 && g_logic->playerTurn() == 0 &&
            g_logic->getGameRule()->getHistory()->size() > 0) {
            const std::string saved = g_userInfo->readFEN(0);
            EXPECT_TRUE(endsWith(saved, " r")) << saved;
            EXPECT_EQ(saved, g_logic->getGameRule()->writeFEN() + " r");
            expectInStep(h);
            ++checkedSaves;
        }
        if (!h.humanPlays()) break;
    }
    h.pump();
    ASSERT_EQ(h.record.gamesEnded, 1) << "the game did not end";
    EXPECT_GT(checkedSaves, 0);
    EXPECT_EQ(g_logic->gameState(), 0); // the next game is set up and waits for the start control
    EXPECT_EQ(h.engines.front()->ends, 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), 2);

    const int result = g_logic->getResult();
    auto stored = h.reloadUser();
    EXPECT_EQ(stored->totalMatch, 1);
    EXPECT_EQ(stored->totalWin, result == 2 ? 1 : 0);
    EXPECT_EQ(stored->totalLose, result == 1 ? 1 : 0);
    EXPECT_EQ(stored->totalDraw, result == 0 ? 1 : 0);
    EXPECT_EQ(stored->bossResults[0].win + stored->bossResults[0].lose + stored->bossResults[0].draw, 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_RESULT), 1);
    if (result != 0) {
        EXPECT_EQ(stored->readFEN(0), ""); // a game ended by action 14 clears its slot
        // The colour chosen (red) stays whoever won.
        EXPECT_EQ(g_logic->humanColour(), 0);
        EXPECT_EQ(g_logic->playerTurn(), 0);
    }
}

TEST(LogicGameFlow, ResignationsAndClocksEndTheGameAgainstTheSideToMove) {
    // The stored boss progress before and after the game: a win raises it to the boss
    // beaten and never lowers it.
    struct Case {
        const char* name;
        int resignAtSearch;
        int trigger;
        int screen;
        int result;
        int win, lose;
        int progressBefore, progressAfter;
    };
    const Case cases[] = {
        {"engine resigns on its turn", 1, 0, LogicGame::SCREEN_WIN, 2, 1, 0, -1, 2},
        {"a win below the progress", 1, 0, LogicGame::SCREEN_WIN, 2, 1, 0, 4, 4},
        {"the human's clock runs out", -1, LogicGame::GAME_OVER, LogicGame::SCREEN_LOSE, 1, 0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        h.configure = [&](FakeEngine& e) { e.resignAtSearch = c.resignAtSearch; };
        g_userInfo->bossIndex = 2;
        g_userInfo->bossLevel = c.progressBefore;
        h.join(0);
        if (c.trigger == 0) {
            ASSERT_TRUE(h.humanPlays());
        } else {
            h.act(c.trigger);
            h.pump();
        }
        EXPECT_EQ(h.count(c.screen), 1);
        EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), 0);
        EXPECT_EQ(g_logic->getResult(), c.result);
        EXPECT_EQ(h.record.gamesEnded, 1);
        auto stored = h.reloadUser();
        EXPECT_EQ(stored->totalMatch, 1);
        EXPECT_EQ(stored->totalWin, c.win);
        EXPECT_EQ(stored->totalLose, c.lose);
        EXPECT_EQ(stored->bossResults[2].win, c.win);
        EXPECT_EQ(stored->bossResults[2].lose, c.lose);
        EXPECT_EQ(stored->bossLevel, c.progressAfter);
        EXPECT_EQ(stored->readFEN(2), "");
    }
}

TEST(LogicGameFlow, TheNextGamesColourIsTheChosenOneOrWithAlternateTheLosersRed) {
    struct Case {
        PlayerColour chosen;
        int trigger;
        int nextColour;           // the human's in the next game
        size_t historyAfterStart; // 1: the computer opened it with red's first move
    };
    const Case cases[] = {
        {PlayerColour::Alternate, 0, 1, 1},                    // won (the engine resigns): black next
        {PlayerColour::Alternate, LogicGame::GAME_OVER, 0, 0}, // lost on the clock: red next
        {PlayerColour::Red, 0, 0, 0},                          // won, red kept
        {PlayerColour::Black, 0, 1, 1},                        // won, black kept
        {PlayerColour::Black, LogicGame::GAME_OVER, 1, 1},     // lost, black kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.chosen) * 100 + c.trigger);
        FlowHarness h;
        g_userInfo->playerColour = c.chosen;
        // The first game red (the human opens), as the run's colour says.
        g_userInfo->firstMove = 0;
        // Only the first game's engine resigns.
        h.configure = [&h](FakeEngine& e) { e.resignAtSearch = h.engines.empty() ? 1 : -1; };
        h.nextGame = true;
        h.join(0);
        if (c.trigger == 0) {
            ASSERT_TRUE(h.humanPlays());
        } else {
            h.act(c.trigger);
            h.pump();
        }
        ASSERT_EQ(h.engines.size(), 2u);
        EXPECT_EQ(h.kinds[1], Kind::Kite);
        EXPECT_EQ(h.engines[1]->first, 0); // red moves first
        EXPECT_EQ(g_logic->gameState(), 1);
        EXPECT_EQ(g_logic->humanColour(), c.nextColour);
        EXPECT_EQ(g_userInfo->firstMove, c.nextColour); // the run's colour follows
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), c.historyAfterStart);
        EXPECT_EQ(g_logic->playerTurn(), c.nextColour);
        EXPECT_TRUE(h.humanToMove());
        expectInStep(h);
    }
}

// Two harnesses use one settings file in turn. The inner scope destroys the first before the
// second is built, while the folder and the expected position live outside it and outlast both.
TEST(LogicGameFlow, ASavedGameIsResumedFromItsFenWithCrane) {
    testsupport::TempDir shared;
    const std::string storeFile = shared.file("settings.json");
    std::string saved;
    {
        FlowHarness first(true, storeFile);
        g_userInfo->bossIndex = 3;
        first.join(0);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(first.humanPlays());
        saved = g_userInfo->readFEN(3);
        EXPECT_EQ(saved, g_logic->writeFEN());
        EXPECT_TRUE(endsWith(saved, " r"));
        EXPECT_TRUE(g_userInfo->hasFEN(3));
        // Leaving the room does not finish the game, so its slot stays filled for the next harness
        // to find.
        g_logic->outRoom();
    }
    FlowHarness h(true, storeFile);
    g_userInfo->bossIndex = 3;
    // Checked before join, so the position can only have come through the settings file and not
    // from anything this second game did.
    ASSERT_TRUE(g_userInfo->hasFEN(3));
    h.join(0);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), 0);
    // A resumed game gets Crane, whereas a fresh one against a boss gets Kite. Its start position
    // is the saved one, not kStartFEN.
    ASSERT_EQ(h.kinds, std::vector<Kind>{Kind::Crane});
    EXPECT_EQ(h.engine()->startFen, saved);
    EXPECT_EQ(h.engine()->level, 8);
    EXPECT_EQ(g_logic->writeFEN(), saved);
    expectInStep(h);
    h.playToEnd();
    EXPECT_EQ(h.record.gamesEnded, 1);
    auto stored = h.reloadUser();
    // The interrupted first sitting added nothing to the totals: both sittings together make one
    // match.
    EXPECT_EQ(stored->totalMatch, 1);
    EXPECT_EQ(stored->bossResults[3].win + stored->bossResults[3].lose + stored->bossResults[3].draw, 1);
}

// Only a resumed normal game is given its boss's per-move budget: a new normal game's
// Kite takes it from the level, and a set position's defender keeps the engine's own time.
TEST(LogicGameFlow, OnlyAResumedNormalGameIsHeldToItsBossBudget) {
    struct Case {
        const char* name;
        int type;
        bool saved;
        int boss;
        int budget; // 0: none given
    };
    const Case cases[] = {
        {"resumed, strongest boss", 0, true, 5, 6400},
        {"resumed, first boss", 0, true, 0, 1000},
        {"new, strongest boss", 0, false, 5, 0},
        {"set position resumed", 1, true, 5, 0},
        {"set position", 1, false, 5, 0},
    };
    // A normal game after both sides' first moves (h2e2 h7e7).
    const char* const kCannonsCentred = "rheakaehr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR r";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadPositions();
        FlowHarness h;
        h.startFirst = false;
        g_userInfo->bossIndex = c.boss;
        g_userInfo->levelGame = 1;
        if (c.saved && c.type == 0) g_userInfo->saveFen(c.boss, kCannonsCentred);
        if (c.saved && c.type == 1) g_userInfo->saveFenCoThe(kMateInOne);
        h.join(c.type);
        ASSERT_NE(h.engine(), nullptr);
        EXPECT_EQ(h.kinds.back(), c.type == 0 && !c.saved ? Kind::Kite : Kind::Crane);
        EXPECT_EQ(h.engine()->budget, c.budget);
    }
    LocalizedStrings::reset();
}

TEST(LogicGameFlow, ASetPositionWonAdvancesTheLevelUpToTheLast) {
    struct Case {
        int level;
        int after;
    };
    const Case cases[] = {{1, 2}, {119, 120}, {120, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        loadPositions();
        FlowHarness h;
        g_userInfo->levelGame = c.level;
        g_userInfo->saveUserData();
        h.join(1);
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_CO_THE), 1);
        ASSERT_EQ(h.kinds, std::vector<Kind>{Kind::Crane});
        EXPECT_EQ(h.engine()->level, LogicGame::kSetPositionLevel);
        EXPECT_EQ(h.engine()->startFen, kMateInOne);
        h.tap(8);
        h.tap(89);
        h.pump();
        EXPECT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
        EXPECT_EQ(h.count(LogicGame::SCREEN_RESULT), 0); // set positions end without the result dialog
        EXPECT_EQ(h.record.gamesEnded, 1);
        auto stored = h.reloadUser();
        EXPECT_EQ(stored->levelGame, c.after);
        EXPECT_EQ(SetPositionProgress(*stored.user).state(c.level), SetPositionProgress::State::Solved);
        EXPECT_EQ(stored->totalMatch, 0); // set positions are not counted
        EXPECT_FALSE(stored->hasFenCoThe());
    }
    LocalizedStrings::reset();
}

// A position chosen from the list: a solved one is played again and leaves the next
// one and the saved game of it as they were; one not reached is refused and the next
// one is set up.
TEST(LogicGameFlow, AChosenSetPositionIsPlayedOnlyWhenReachedAndLeavesTheNextOne) {
    struct Case {
        int next;
        int chosen;
        bool accepted;
    };
    const Case cases[] = {{120, 119, true}, {2, 1, true}, {120, 121, false}, {119, 120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        loadPositions();
        FlowHarness h;
        g_userInfo->levelGame = c.next;
        // A saved game of the next position (one refused plays the next one afresh).
        if (c.accepted) g_userInfo->saveFenCoThe(kBlackFirst);
        g_userInfo->saveUserData();
        EXPECT_EQ(g_logic->playSetPosition(c.chosen), c.accepted);
        h.join(1);
        EXPECT_EQ(g_logic->setPosition(), c.accepted ? c.chosen : c.next);
        // The saved game of the next position is kept.
        EXPECT_EQ(g_userInfo->fenCoThe(), c.accepted ? kBlackFirst : "");
        ASSERT_NE(h.engine(), nullptr);
        EXPECT_EQ(h.engine()->startFen, kMateInOne);
        h.tap(8);
        h.tap(89);
        h.pump();
        EXPECT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
        auto stored = h.reloadUser();
        const SetPositionProgress progress(*stored.user);
        if (c.accepted) {
            EXPECT_EQ(stored->levelGame, c.next);
            EXPECT_EQ(progress.state(c.chosen), SetPositionProgress::State::Solved);
            EXPECT_EQ(progress.state(c.next), SetPositionProgress::State::Unsolved);
        } else {
            EXPECT_EQ(progress.state(c.next), SetPositionProgress::State::Solved);
        }
    }
    LocalizedStrings::reset();
}

// A set position's hint names red's winning move without playing it or asking the
// engine; the player plays it, and the win counts as solved with help.
TEST(LogicGameFlow, ASetPositionHintNamesTheWinningMoveAndTheWinCountsAsSolvedWithHelp) {
    loadPositions();
    FlowHarness h;
    h.join(1);
    ASSERT_NE(h.engine(), nullptr);
    const int searches = h.engine()->searches;
    h.act(LogicGame::HINT);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_HINT), 1);
    const auto* hint = std::get_if<MovePayload>(&h.record.payloads.back());
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(g_logic->getGameRule()->getHistory()->getListMove().empty()); // not played
    EXPECT_EQ(h.engine()->searches, searches);
    EXPECT_EQ(g_userInfo->hintsLeft, 2);
    EXPECT_TRUE(g_logic->humanToMove());
    // A move that ends the game at once (a mate, or a stalemate, which also wins).
    EXPECT_EQ(hint->from, 8);
    h.tap(hint->from);
    h.tap(hint->to);
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
    auto stored = h.reloadUser();
    EXPECT_EQ(stored->levelGame, 2);
    EXPECT_EQ(SetPositionProgress(*stored.user).state(1), SetPositionProgress::State::SolvedWithHelp);
    LocalizedStrings::reset();
}

// Level 2 is the position with black to move, so the computer plays before the human can. What
// gets saved is the position after that opening move, with the human to play.
TEST(LogicGameFlow, ASetPositionWithBlackToMoveOpensWithTheComputerAndIsSavedAndResumed) {
    loadPositions();
    testsupport::TempDir shared;
    std::string saved;
    {
        FlowHarness h(true, shared.file("settings.json"));
        g_userInfo->levelGame = 2;
        h.join(1);
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u); // the computer has moved
        EXPECT_EQ(g_logic->playerTurn(), 0);
        saved = g_userInfo->fenCoThe();
        EXPECT_EQ(saved, g_logic->writeFEN());
        EXPECT_TRUE(g_userInfo->hasFenCoThe());
        g_logic->outRoom();
    }
    FlowHarness h(true, shared.file("settings.json"));
    // Nothing is set by hand before this join: the saved position comes from the settings file,
    // and it is taken in preference to the level's own text.
    h.join(1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_CO_THE_FEN), 1);
    ASSERT_EQ(h.kinds, std::vector<Kind>{Kind::Crane});
    EXPECT_EQ(h.engine()->startFen, saved);
    EXPECT_EQ(h.engine()->level, LogicGame::kSetPositionLevel);
    EXPECT_EQ(g_logic->writeFEN(), saved);
    LocalizedStrings::reset();
}

TEST(LogicGameFlow, HintsAndTakeBacksKeepTheEngineInStep) {
    FlowHarness h;
    h.join(0);
    EXPECT_EQ(g_userInfo->hintsLeft, 3);
    ASSERT_TRUE(h.humanPlays());
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 2u);

    // Take back both moves: the start position again, and that counts as no saved game.
    h.act(LogicGame::UNDO);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_UNDO), 1);
    auto payload = takeBackOf(h.record.payloads.back());
    ASSERT_EQ(payload.undone.size(), 2u);
    EXPECT_EQ(Utility::getPlayerId(payload.undone[0].piece), 1); // newest first
    EXPECT_EQ(Utility::getPlayerId(payload.undone[1].piece), 0);
    EXPECT_TRUE(payload.last.empty());
    EXPECT_EQ(g_logic->writeFEN(), LogicGame::kStartFEN);
    EXPECT_FALSE(g_userInfo->hasFEN(0));
    EXPECT_EQ(h.engine()->unMoves, 2);
    expectInStep(h);

    // Three hints: at 3, 2 and 1; each is shown (a legal move of the human's), none played;
    // the human then plays a move and the computer answers. Hints search on engines of
    // their own: the computer's engine stays at the controller's position.
    FakeEngine* computer = h.engine();
    for (int i = 0; i < 3; ++i) {
        const size_t before = g_logic->getGameRule()->getHistory()->size();
        const int shownBefore = h.count(LogicGame::SCREEN_HINT);
        h.act(LogicGame::HINT);
        h.pump();
        ASSERT_EQ(h.count(LogicGame::SCREEN_HINT), shownBefore + 1) << "hint " << i;
        const auto* hint = std::get_if<MovePayload>(&h.record.payloads.back());
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(
            g_logic->canMove(GameMove::create(g_logic->getCell(hint->from), g_logic->getCell(hint->to))));
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), before);
        EXPECT_EQ(g_logic->playerTurn(), 0);
        EXPECT_FALSE(g_logic->isBusy());
        expectInStep(h, computer);
        // The hint engine was given the game from its start, every move played on it.
        FakeEngine* hinter = h.engine();
        ASSERT_NE(hinter, computer);
        EXPECT_EQ(hinter->startFen, LogicGame::kStartFEN);
        EXPECT_EQ(static_cast<size_t>(hinter->humanMoves), before);
        ASSERT_TRUE(h.humanPlays());
        expectInStep(h, computer);
    }
    EXPECT_EQ(g_userInfo->hintsLeft, 0);
    // At 0 a hint asked for gives nothing.
    const size_t spent = g_logic->getGameRule()->getHistory()->size();
    const size_t engines = h.engines.size();
    h.act(LogicGame::HINT);
    h.pump();
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), spent);
    EXPECT_EQ(g_userInfo->hintsLeft, 0);
    EXPECT_EQ(h.engines.size(), engines) << "no search at 0";

    // With more than two moves left, the newest two remaining are marked, newest first.
    const auto before = g_logic->getGameRule()->getHistory()->getListMove();
    h.act(LogicGame::UNDO);
    h.pump();
    payload = takeBackOf(h.record.payloads.back());
    ASSERT_EQ(payload.last.size(), 2u);
    EXPECT_TRUE(same(payload.last[0], before[before.size() - 3]));
    EXPECT_TRUE(same(payload.last[1], before[before.size() - 4]));
    EXPECT_EQ(g_userInfo->readFEN(0), g_logic->writeFEN());
    expectInStep(h, computer);
}

TEST(LogicGameFlow, ATakeBackNeedsTwoMovesInTheHistory) {
    FlowHarness h;
    g_userInfo->firstMove = 1;
    h.join(0);
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u); // the computer opened
    const auto opening = g_logic->getGameRule()->getHistory()->back();
    h.act(LogicGame::UNDO);
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_UNDO), 0);
    EXPECT_FALSE(g_logic->isBusy());
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);

    ASSERT_TRUE(h.humanPlays());
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 3u);
    h.act(LogicGame::UNDO);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_UNDO), 1);
    auto payload = takeBackOf(h.record.payloads.back());
    ASSERT_EQ(payload.last.size(), 1u);
    EXPECT_TRUE(same(payload.last[0], opening));
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    expectInStep(h);
}

TEST(LogicGameFlow, ARestartCountsNothingClearsTheSavedGameAndSetsUpAgain) {
    FlowHarness h;
    h.nextGame = true;
    g_userInfo->bossIndex = 1;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    ASSERT_TRUE(h.humanPlays());
    // Without a filled slot here, finding it empty after the restart would prove nothing.
    ASSERT_TRUE(g_userInfo->hasFEN(1));
    h.act(LogicGame::RESTART);
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_END_GAME), 1);
    // The restart passes through two set-ups: first a Crane, the kind used for a saved position,
    // then the Kite of the fresh game. The order is part of the expectation.
    EXPECT_EQ(h.kinds, (std::vector<Kind>{Kind::Kite, Kind::Crane, Kind::Kite}));
    EXPECT_EQ(h.engines[0]->ends, 1);
    EXPECT_EQ(g_logic->gameState(), 1);
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 0u);
    auto stored = h.reloadUser();
    EXPECT_EQ(stored->totalMatch, 0);
    EXPECT_EQ(stored->readFEN(1), "");
}

TEST(LogicGameFlow, AnAnswerArrivingAfterARestartOrAfterLeavingIsDropped) {
    enum How { RESTART, LEAVE, LEAVE_BEFORE_THE_SEARCH_STARTS };
    struct Case {
        How how;
        const char* name;
        int searches;
    };
    const Case cases[] = {
        {RESTART, "restart during the search", 1},
        {LEAVE, "leave during the search", 1},
        {LEAVE_BEFORE_THE_SEARCH_STARTS, "leave while the search waits in the pool", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        h.waitForSearches = false;
        h.configure = [](FakeEngine& e) { e.waitForFlag = true; }; // searches until stopped
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        if (c.how == LEAVE_BEFORE_THE_SEARCH_STARTS) h.pool->enqueue([gate] { gate.wait(); });
        g_userInfo->firstMove = 1;
        h.join(0);
        ASSERT_TRUE(g_logic->isSearching());
        h.configure = nullptr;
        if (c.how != LEAVE_BEFORE_THE_SEARCH_STARTS)
            while (h.engines[0]->searches.load() == 0)
                std::this_thread::yield(); // the search is running
        if (c.how == RESTART) {
            h.nextGame = true;
            h.act(LogicGame::RESTART);
            h.waitForSearches = true;
            h.pump();
        } else {
            // Leaving the game screen for the lobby, then coming back.
            h.screen->hideGUI();
            g_layerMgr->showLobby();
            release.set_value();
            h.waitForSearches = true;
            h.join(0);
        }
        // Only the new game's opening move is made; the stopped search's answer is not.
        EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), 1);
        EXPECT_EQ(h.engines[0]->searches.load(), c.searches);
        const auto history = g_logic->getGameRule()->getHistory()->getListMove();
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0]->from()->getPlayerId(), 0); // the computer opened as red
        EXPECT_EQ(g_logic->playerTurn(), 1);
        EXPECT_EQ(g_logic->humanColour(), 1);
        expectInStep(h);
    }
}

TEST(LogicGameFlow, UnreadableSavedGamesCountAsNone) {
    struct Case {
        int type;
        int expectedScreen;
        const char* fen;
    };
    const Case cases[] = {
        {0, LogicGame::SCREEN_INIT_GAME, "this is not a position r"},
        {1, LogicGame::SCREEN_INIT_CO_THE, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9 r"},
        // Positions the side to move could win by taking the other general.
        {0, LogicGame::SCREEN_INIT_GAME, "4k4/9/9/9/9/9/9/9/9/4K4 r"},
        {1, LogicGame::SCREEN_INIT_CO_THE, "3k5/9/9/9/9/9/9/9/3R5/4K4 r"},
        {0, LogicGame::SCREEN_INIT_GAME, "4k4/9/9/9/9/9/9/9/3r5/3K5 b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        loadPositions();
        FlowHarness h;
        if (c.type == 0)
            g_userInfo->saveFen(0, c.fen);
        else
            g_userInfo->saveFenCoThe(c.fen);
        h.join(c.type);
        EXPECT_EQ(h.count(c.expectedScreen), 1);
        EXPECT_EQ(g_logic->gameState(), 1);
        auto stored = h.reloadUser();
        EXPECT_FALSE(c.type == 0 ? stored->hasFEN(0) : stored->hasFenCoThe());
        expectInStep(h);
    }
    LocalizedStrings::reset();
}

TEST(LogicGameFlow, AnEngineAnswerThatIsNotLegalIsDropped) {
    struct Case {
        const char* answer;
    };
    const Case cases[] = {{"a0a0"}, {"z9z9"}, {""}, {"e0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        FlowHarness h;
        h.configure = [&](FakeEngine& e) { e.answerOverride = std::make_shared<std::string>(c.answer); };
        h.join(0);
        ASSERT_TRUE(h.humanPlays());
        EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), 0);
        EXPECT_EQ(h.count(LogicGame::SCREEN_WIN) + h.count(LogicGame::SCREEN_LOSE), 0);
        EXPECT_TRUE(g_logic->isBusy()); // the game waits (the computer's clock may run out)
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    }
}

// The game's own engines on a worker thread against the main thread (run under the
// thread sanitizer as well): a new game, a restart, and a resumed game.
TEST(LogicGameFlow, TheGamesOwnEnginesPlayThroughTheTaskPool) {
    testsupport::TempDir shared;
    {
        // With false the harness uses the game's own engines instead of the fake one.
        FlowHarness h(false, shared.file("settings.json"));
        g_userInfo->bossIndex = 0;
        h.nextGame = true;
        h.join(0);
        for (int i = 0; i < 6 && h.record.gamesEnded == 0; ++i)
            if (!h.humanPlays()) break;
        EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), h.count(LogicGame::SCREEN_HUMAN_MOVE));
        h.act(LogicGame::RESTART);
        h.pump();
        for (int i = 0; i < 4 && h.record.gamesEnded < 2; ++i)
            if (!h.humanPlays()) break;
        // The second harness below needs this saved game: the Crane it expects is the sign of a
        // resumed position.
        EXPECT_TRUE(g_userInfo->hasFEN(0));
        g_logic->outRoom();
    }
    FlowHarness h(false, shared.file("settings.json"));
    h.join(0);
    EXPECT_EQ(h.kinds, std::vector<Kind>{Kind::Crane});
    for (int i = 0; i < 4 && h.record.gamesEnded == 0; ++i)
        if (!h.humanPlays()) break;
    EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), h.count(LogicGame::SCREEN_HUMAN_MOVE));
}

// The room left (or the game closed) while a result is still being shown: the game is
// counted then, once, and its saved game is gone.
TEST(LogicGameFlow, AGameEndedAsTheRoomIsLeftIsCountedOnce) {
    FlowHarness h;
    g_userInfo->bossIndex = 2;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    ASSERT_TRUE(h.humanToMove());
    ASSERT_TRUE(g_userInfo->hasFEN(2));
    g_logic->resign();
    for (int i = 0; i < 50 && g_logic->gameState() != 2; ++i)
        h.frames(1);
    ASSERT_EQ(g_logic->gameState(), 2) << "the game has ended, its result effect under way";
    g_logic->outRoom();
    {
        auto stored = h.reloadUser();
        EXPECT_EQ(stored->totalMatch, 1);
        EXPECT_EQ(stored->totalLose, 1);
        EXPECT_EQ(stored->bossResults[2].lose, 1);
        EXPECT_FALSE(stored->hasFEN(2));
    }
    // The room's own end of the game, coming after, counts nothing more.
    h.pump();
    auto stored = h.reloadUser();
    EXPECT_EQ(stored->totalMatch, 1);
    EXPECT_EQ(stored->totalLose, 1);
}
