// Playing black against a boss: the computer opens as red, the board shows black's side at
// the bottom (the turn-board button turning it from there), a saved game of black's is
// resumed as black while one of an earlier build's record is red's, the game's record
// names the player under black, and the result counts for the player.
#include "tests/support/Fixtures.h"
#include "tests/support/FlowHarness.h"
#include "tests/support/TempDir.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Board/BoardCursor.h"
#include "Classes/Game/GUI/RoomTurnButton.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Files/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Starts a game against `boss` with the player black.
void joinAsBlack(FlowHarness& h, int boss) {
    g_userInfo->playerColour = PlayerColour::Black;
    g_userInfo->firstMove = 1;
    g_userInfo->bossIndex = boss;
    h.join(0);
}

} // namespace

TEST(PlayingBlack, TheComputerOpensAsRedAndTheBoardShowsBlacksSideAtTheBottom) {
    FlowHarness h;
    joinAsBlack(h, 2);
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->back()->from()->getPlayerId(), 0);
    ASSERT_TRUE(h.humanToMove());
    EXPECT_EQ(g_logic->playerTurn(), 1);
    const BoardView& board = h.screen->getBoardView();
    ASSERT_TRUE(board.geometry().flipped());
    // The player's general (black's, cell 85) stands low on the screen, the computer's high.
    EXPECT_LT(board.worldPointOf(85).y, board.worldPointOf(4).y);
    // The keyboard's cursor starts on the player's own back row, and up is away from it.
    h.screen->onKeyPressed(platform::KeyCode::Up);
    EXPECT_EQ(board.cursor().cell(), 85);
    h.screen->onKeyPressed(platform::KeyCode::Up);
    EXPECT_EQ(board.cursor().cell(), 76);
    // The turn-board button turns it from there: red's side at the bottom, the cursor's
    // ring on its point's new place and the arrows following.
    h.pressButton(RoomTurnButton::kTag);
    EXPECT_FALSE(board.geometry().flipped());
    EXPECT_GT(board.worldPointOf(85).y, board.worldPointOf(4).y);
    h.screen->onKeyPressed(platform::KeyCode::Up);
    EXPECT_EQ(board.cursor().cell(), 85);
    // The player's moves still land: a whole turn is played on the turned board.
    ASSERT_TRUE(h.humanPlays());
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 3u);
    EXPECT_EQ(g_logic->playerTurn(), 1);
}

TEST(PlayingBlack, TheResultCountsForThePlayerAndTheRecordNamesThePlayerUnderBlack) {
    struct Case {
        const char* name;
        bool playerResigns;
        int screen;
        const char* result;
        int win, lose, progress;
    };
    const Case cases[] = {
        {"the computer resigns", false, LogicGame::SCREEN_WIN, "0-1", 1, 0, 4},
        {"the player resigns", true, LogicGame::SCREEN_LOSE, "1-0", 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        // The computer's first search opens the game; its second, after the player's
        // answer, resigns (when the player does not first).
        h.configure = [](FakeEngine& e) { e.resignAtSearch = 2; };
        joinAsBlack(h, 4);
        ASSERT_TRUE(h.humanToMove());
        if (c.playerResigns) {
            g_logic->resign();
            h.pump();
        } else {
            ASSERT_TRUE(h.humanPlays());
            h.pump();
        }
        EXPECT_EQ(h.count(c.screen), 1);
        EXPECT_EQ(h.record.gamesEnded, 1);
        const GameRecord& record = g_logic->lastRecord();
        EXPECT_EQ(record.result, c.result);
        EXPECT_EQ(record.tag("Black"), LocalizedStrings::getLocalization("PLAYER"));
        EXPECT_EQ(record.tag("Red"), LocalizedStrings::getLocalization("LEVEL_4"));
        EXPECT_EQ(record.playerColour(), 1);
        auto stored = h.reloadUser();
        EXPECT_EQ(stored->totalWin, c.win);
        EXPECT_EQ(stored->totalLose, c.lose);
        EXPECT_EQ(stored->bossResults[4].win, c.win);
        EXPECT_EQ(stored->bossResults[4].lose, c.lose);
        EXPECT_EQ(stored->bossLevel, c.progress);
        // The next game is black's again, the computer opening it.
        EXPECT_EQ(g_logic->humanColour(), 1);
    }
}

TEST(PlayingBlack, ASavedGameOfBlacksIsResumedAsBlackWithTheBoardTurned) {
    testsupport::TempDir shared;
    const std::string storeFile = shared.file("settings.json");
    std::string saved;
    {
        FlowHarness first(true, storeFile);
        joinAsBlack(first, 3);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(first.humanPlays());
        saved = g_userInfo->readFEN(3);
        EXPECT_TRUE(endsWith(saved, " b")) << saved;
        EXPECT_EQ(g_userInfo->savedColour(3), 1);
        g_logic->outRoom();
    }
    FlowHarness h(true, storeFile);
    // Red chosen since: the saved game is still black's.
    g_userInfo->playerColour = PlayerColour::Red;
    g_userInfo->firstMove = 0;
    g_userInfo->bossIndex = 3;
    h.join(0);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
    EXPECT_EQ(g_logic->writeFEN(), saved);
    EXPECT_EQ(g_logic->humanColour(), 1);
    EXPECT_TRUE(h.humanToMove());
    EXPECT_TRUE(h.screen->getBoardView().geometry().flipped());
    ASSERT_TRUE(h.humanPlays());
    EXPECT_EQ(g_logic->playerTurn(), 1);
}

// A record written by the build before colours, with a game against the second boss left
// unfinished: the game resumes as red, and playing on writes nothing of the colours.
TEST(PlayingBlack, ARecordOfTheBuildBeforeColoursResumesItsGameAsRed) {
    testsupport::TempDir shared;
    const std::string storeFile = shared.file("settings.json");
    {
        std::ofstream out(storeFile, std::ios::binary);
        out << testsupport::fixture("user/settings-first-move.json");
    }
    const std::string before = platform::SettingsStore(storeFile).getString(UserInfo::kStoreKey, "");
    ASSERT_FALSE(before.empty());
    FlowHarness h(true, storeFile);
    ASSERT_TRUE(g_userInfo->hasFEN(1));
    g_userInfo->bossIndex = 1;
    h.join(0);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
    EXPECT_EQ(g_logic->writeFEN(), "r1eakaehr/9/2h3cc1/p1p1p3p/6p2/2P6/P3P1P1P/C6C1/4A4/RHEAK1EHR r");
    EXPECT_EQ(g_logic->humanColour(), 0);
    EXPECT_FALSE(h.screen->getBoardView().geometry().flipped());
    EXPECT_EQ(h.reloadUser()->toJson(), before); // opened and set up: nothing changed
    ASSERT_TRUE(h.humanPlays());
    const std::string after = h.reloadUser()->toJson();
    EXPECT_EQ(after.find("fenGameColour"), std::string::npos) << after;
    EXPECT_EQ(after.find("playerColour"), std::string::npos) << after;
}

// With the game's own engines: a hint for black is a legal move of the position on the
// board, and searching it leaves the computer's engine where the game is, so the computer
// answers the move that follows (the hint's engine is not the game's).
TEST(PlayingBlack, AHintIsBlacksMoveAndTheComputerAnswersTheMoveAfterIt) {
    FlowHarness h(false);
    joinAsBlack(h, 0);
    ASSERT_TRUE(h.humanToMove());
    ASSERT_TRUE(h.humanPlays());
    ASSERT_TRUE(h.humanToMove());
    const size_t before = g_logic->getGameRule()->getHistory()->size();
    // The hint's search is stopped after about a second of real time: frames run (not
    // waiting for the search) until it answers, within a generous bound.
    h.waitForSearches = false;
    h.act(LogicGame::HINT);
    for (int i = 0; i < 100000 && h.count(LogicGame::SCREEN_HINT) == 0; ++i) {
        h.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.waitForSearches = true;
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_HINT), 1);
    const auto* hint = std::get_if<MovePayload>(&h.record.payloads.back());
    ASSERT_NE(hint, nullptr);
    ASSERT_GE(hint->from, 0);
    EXPECT_EQ(g_logic->getCell(hint->from)->getPlayerId(), 1);
    EXPECT_TRUE(g_logic->canMove(GameMove::create(g_logic->getCell(hint->from), g_logic->getCell(hint->to))));
    ASSERT_TRUE(h.humanToMove());
    h.touchCell(hint->from);
    h.pump();
    h.touchCell(hint->to);
    h.pump();
    // The player's move and the computer's answer.
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), before + 2);
    EXPECT_TRUE(h.humanToMove() || g_logic->gameState() != 1);
}

// "Alternate" chosen during a game: the next game's colour follows that game's result (the
// loser takes red), whatever colour the settings drew when the choice was made.
TEST(PlayingBlack, AlternateChosenDuringAGameLetsItsResultChooseTheNextColour) {
    const struct {
        const char* name;
        int drawn;            // the colour handed over with the choice
        bool computerResigns; // the player wins, else resigns
        int next;
    } cases[] = {
        {"the player loses", 1, false, 0},
        {"the player wins", 0, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        if (c.computerResigns) h.configure = [](FakeEngine& e) { e.resignAtSearch = 1; };
        g_userInfo->bossIndex = 0;
        h.join(0);
        ASSERT_TRUE(h.humanToMove());
        ASSERT_EQ(g_logic->humanColour(), 0);
        g_userInfo->playerColour = PlayerColour::Alternate;
        EXPECT_FALSE(g_logic->changeHumanColour(c.drawn)) << "a game under way keeps its colour";
        if (c.computerResigns) {
            ASSERT_TRUE(h.humanPlays());
        } else {
            g_logic->resign();
        }
        h.pump();
        ASSERT_EQ(h.record.gamesEnded, 1);
        EXPECT_EQ(g_logic->humanColour(), c.next);
    }
}
