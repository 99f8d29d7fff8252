// Every game that ends or is left is kept as a game record: its start, its moves as
// played (take-backs gone), its result, and who played it.
#include "tests/support/FlowHarness.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/User/GameRecordStore.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

namespace {

// Red mates at once with the rook from i0 to i9 (cell 8 to 89).
const char* const kMateInOne = "4k4/R8/9/9/9/9/9/9/9/3K4R r";

// Gives the live history in the coordinate text that GameRecord::moves uses, such as "i0i9", so
// that the two lists compare directly.
std::vector<std::string> historyMoves() {
    std::vector<std::string> out;
    for (const auto& m : g_logic->getGameRule()->getHistory()->getListMove())
        out.push_back(Notation::moveText(m->from()->getCellId(), m->to()->getCellId()));
    return out;
}

} // namespace

TEST(GameRecordFlow, EachWayAGameEndsKeepsItsRecordOnce) {
    struct Case {
        const char* how;
        int humanMoves;
        int action; // 0: the controller leaves the room
        const char* result;
    };
    const Case cases[] = {
        {"a draw", 1, LogicGame::GAME_DRAW, GameRecord::kDraw},
        {"a restart", 2, LogicGame::RESTART, GameRecord::kUnfinished},
        {"the human's clock runs out", 2, LogicGame::GAME_OVER, GameRecord::kBlackWins},
        {"leaving the room", 3, 0, GameRecord::kUnfinished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A new harness for each case, made before g_logic and g_userInfo are touched, because it
        // sets up the global managers.
        FlowHarness h;
        std::vector<GameRecord> kept;
        g_logic->setRecordSink([&kept](const GameRecord& r) { kept.push_back(r); });
        g_userInfo->bossIndex = 3;
        h.join(0);
        // The pump after each human move lets the computer's answer be played, so the record is
        // checked with moves of both sides.
        for (int i = 0; i < c.humanMoves; ++i) {
            ASSERT_TRUE(h.humanPlays());
            h.pump();
        }
        // Copied before the ending action, so the record is compared with the moves as they stood
        // in play.
        const auto played = historyMoves();
        // Leaving is a direct call, while the other endings are posted actions that take effect
        // only when the queue is pumped.
        if (c.action == 0) {
            g_logic->outRoom();
        } else {
            h.act(c.action);
            h.pump();
        }
        // Setting up the next game (or leaving again) keeps nothing more.
        g_logic->outRoom();
        // One record shows both that the ending was kept and that the second outRoom() added none;
        // the assert also guards kept[0] below.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].moves, played);
        EXPECT_EQ(kept[0].result, c.result);
        EXPECT_EQ(kept[0].fen, "");
        EXPECT_EQ(kept[0].tag("Boss"), "3");
        EXPECT_EQ(kept[0].tag("Event"), "Quorlin");
        // Only the length is checked, as the date differs from run to run.
        EXPECT_EQ(kept[0].tag("Date").size(), 10u);
        EXPECT_EQ(g_logic->lastRecord().moves, played);
    }
}

TEST(GameRecordFlow, AWonSetPositionIsKeptInTheUsersFolderWithItsPosition) {
    LocalizedStrings::reset();
    // Level 1 starts from the text under FEN1, so both the string and levelGame must be set before
    // join().
    LocalizedStrings::loadText(std::string("\"FEN1\" = \"") + kMateInOne + "\";\n");
    FlowHarness h;
    g_logic->setRecordSink([](const GameRecord& r) { GameRecordStore::ofUser().save(r); });
    g_userInfo->levelGame = 1;
    h.join(1);
    // Cells count nine to a rank: i0 is 0 * 9 + 8 = 8 and i9 is 9 * 9 + 8 = 89.
    h.tap(8);
    h.tap(89);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
    const auto list = GameRecordStore::ofUser().list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].result, GameRecord::kRedWins);
    EXPECT_EQ(list[0].plies, 1);
    GameRecord r;
    std::string error;
    // The list gives the result and the number of plies; the position, moves and tags are checked
    // on the record loaded from its file.
    ASSERT_TRUE(GameRecordStore::ofUser().load(list[0].file, r, error)) << error;
    EXPECT_EQ(r.fen, kMateInOne);
    EXPECT_EQ(r.moves, std::vector<std::string>{"i0i9"});
    EXPECT_EQ(r.tag("SetPosition"), "1");
    LocalizedStrings::reset();
}

TEST(GameRecordFlow, AGameLeftBeforeAnyMoveIsNotKept) {
    FlowHarness h;
    int kept = 0;
    g_logic->setRecordSink([&kept](const GameRecord&) { ++kept; });
    h.join(0);
    // Left with an empty history, unlike the case above that leaves after three human moves and
    // keeps a record.
    g_logic->outRoom();
    EXPECT_EQ(kept, 0);
}
