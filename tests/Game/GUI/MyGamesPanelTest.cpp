// "My games": each kept game described by date, opponent, result for the player and
// length; the list newest first; a tap on a game opens it, a tap on the title closes.
#include "tests/Game/GUI/GuiFixture.h"

#include "Classes/Game/GUI/MyGamesPanel.h"
#include "Platform/Scene/LayerColor.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Checks the panel of kept games from three sides: the line of text that describes an entry, the
// list read from a record store, and pasted text. A chosen or pasted game leaves the panel through
// the callback given to attach(), so the tests collect what that callback receives. Touches go
// straight to the panel's touchBegan and touchEnded, at points worked out from the sheet's layout.
class MyGamesTest : public GuiFixture {};

// An empty boss or setPosition leaves its tag out altogether, which is how a case asks for the
// fallback to the stored name in `black`.
GameRecordStore::Entry entry(const char* result, int plies, const char* boss, const char* setPosition) {
    GameRecordStore::Entry e;
    e.date = "2027.01.02";
    e.black = "Stored name";
    e.result = result;
    e.plies = plies;
    if (*boss) e.tags.setTag("Boss", boss);
    if (*setPosition) e.tags.setTag("SetPosition", setPosition);
    return e;
}

// A game of two players on this device, as the controller keeps it.
GameRecordStore::Entry twoPlayers(const char* result, int plies) {
    GameRecordStore::Entry e = entry(result, plies, "", "");
    e.tags.setTag("TwoPlayers", "1");
    return e;
}

TEST_F(MyGamesTest, EachGameIsDescribedForThePlayer) {
    // These texts are added to the fixture's table, not put in its place: the boss names expected
    // below still come from there.
    LocalizedStrings::loadText(R"("EN_RESULT_WON" = "won";
"EN_RESULT_LOST" = "lost";
"EN_RESULT_DRAWN" = "drawn";
"EN_RESULT_UNFINISHED" = "unfinished";
"EN_MOVE_ONE" = "move";
"EN_MOVE_MANY" = "moves";
"EN_MY_GAMES_PUZZLE" = "Puzzle";
"EN_MY_GAMES_TWO_PLAYERS" = "Two players";
"EN_RESULT_RED_WON" = "red won";
"EN_RESULT_BLACK_WON" = "black won";
)");
    struct Case {
        GameRecordStore::Entry e;
        std::string text;
    };
    // The length is in full moves, half a move counting as one: 7 plies give 4 moves, 40 give 20,
    // and both 1 and 2 give the singular "1 move". A Boss tag with a known text wins over the
    // stored name, while boss 9 has no text and falls back to it. Against the computer "1-0" is
    // the player's win; with two players the result names the colour instead.
    const Case cases[] = {
        {entry("1-0", 7, "2", ""), "2027.01.02   Boss two   won   4 moves"},
        {entry("0-1", 2, "5", ""), "2027.01.02   Boss five   lost   1 move"},
        {entry("1/2-1/2", 40, "", ""), "2027.01.02   Stored name   drawn   20 moves"},
        {entry("*", 1, "", "12"), "2027.01.02   Puzzle 12   unfinished   1 move"},
        {entry("1-0", 3, "9", ""), "2027.01.02   Stored name   won   2 moves"},
        {twoPlayers("1-0", 5), "2027.01.02   Two players   red won   3 moves"},
        {twoPlayers("0-1", 4), "2027.01.02   Two players   black won   2 moves"},
        {twoPlayers("1/2-1/2", 9), "2027.01.02   Two players   drawn   5 moves"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyGamesPanel::describe(c.e), c.text);
}

TEST_F(MyGamesTest, ListsTheKeptGamesNewestFirstAndOpensOne) {
    // Declared before the record store so that the folder outlives it.
    testsupport::TempDir folder;
    GameRecordStore store(folder.file("records"));
    // Both games carry the same date, so the date alone cannot put "Second" first; the order of
    // saving has to decide.
    for (const char* black : {"First", "Second"}) {
        GameRecord r;
        r.setTag("Black", black);
        r.setTag("Date", "2027.01.02");
        r.moves = {"h2e2", "h9g7"};
        ASSERT_FALSE(store.save(r).empty());
    }
    auto parent = platform::LayerColor::create({0, 0, 0, 255}, 720, 1280);
    scene().addChild(parent);
    // Hides the fixture's list of links of the same name. The callback keeps a reference to it, so
    // it is declared before the panel and destroyed after it.
    std::vector<GameRecord> opened;
    MyGamesPanel panel;
    panel.attach(parent.get(), {360, 190}, [&opened](const GameRecord& r) { opened.push_back(r); });
    ASSERT_NE(panel.button(), nullptr);
    panel.toggle(store);
    ASSERT_TRUE(panel.isOpen());
    const auto rows = panel.shownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("Second"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("First"), std::string::npos) << rows[1];

    // The second row (the older game): the sheet stands on y 70, its title 90 points and
    // each row 66 below its top.
    const float top = 70.f + 90.f + MyGamesPanel::kRowsShown * 66.f + 30.f;
    // One and a half rows below the title is the middle of the second row: it spans 66 to 132
    // points there, and 66 * 1.5 = 99.
    const platform::Vec2 secondRow{300.f, top - 90.f - 66.f * 1.5f};
    ASSERT_TRUE(panel.touchBegan(secondRow));
    // The game is opened on release, at the same point where the touch began, and opening it also
    // closes the list.
    panel.touchEnded(secondRow);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].tag("Black"), "First");
    EXPECT_EQ(opened[0].moves, (std::vector<std::string>{"h2e2", "h9g7"}));
    EXPECT_FALSE(panel.isOpen());

    panel.toggle(store);
    // Half of the title's 90 points, so the touch falls in its middle and on no row.
    const platform::Vec2 title{300.f, top - 45.f};
    ASSERT_TRUE(panel.touchBegan(title));
    panel.touchEnded(title);
    EXPECT_FALSE(panel.isOpen());
    // Still the one game from before: closing by the title must not call the callback.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MyGamesTest, APastedGameOrPositionOpensAndOtherTextDoesNot) {
    auto parent = platform::LayerColor::create({0, 0, 0, 255}, 720, 1280);
    scene().addChild(parent);
    std::vector<GameRecord> opened;
    MyGamesPanel panel;
    panel.attach(parent.get(), {360, 190}, [&opened](const GameRecord& r) { opened.push_back(r); });
    ASSERT_NE(panel.pasteButton(), nullptr);
    // The panel has not been toggled open here; pasting needs only the callback from attach(). The
    // written moves arrive as squares, C2.5 as h2e2 and H8+7 as h9g7.
    EXPECT_TRUE(panel.paste("1. C2.5 H8+7 *"));
    EXPECT_TRUE(panel.paste("3k5/4a4/9/9/9/9/9/9/4R4/5K3 b"));
    EXPECT_FALSE(panel.paste("not a game"));
    // Three pastes but two games: refused text returns false and must not reach the callback.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].moves, (std::vector<std::string>{"h2e2", "h9g7"}));
    // A bare position is handed over as a record with its FEN unchanged, side to move included,
    // and no moves.
    EXPECT_EQ(opened[1].fen, "3k5/4a4/9/9/9/9/9/9/4R4/5K3 b");
    EXPECT_TRUE(opened[1].moves.empty());
}

} // namespace
