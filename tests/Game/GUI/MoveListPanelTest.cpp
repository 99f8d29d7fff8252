// The room's move list: opened and closed by its button and by a tap on it, the moves so
// far numbered in pairs with the last one marked, following the game, and scrolled back
// by a drag.
#include "tests/support/FlowHarness.h"

#include "Classes/Game/Logic/PgnReader.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Touch.h"

#include <gtest/gtest.h>

namespace {

// A world point on the open sheet (over the board's upper half).
platform::Vec2 onTheSheet(FlowHarness& h) {
    auto* board = h.screen->getBoardView().node();
    const auto size = board->getContentSize();
    return board->convertToWorldSpace({size.width * 0.5f, size.height - 150.f});
}

TEST(MoveListPanel, ShowsTheMovesSoFarAndClosesAgain) {
    FlowHarness h;
    h.join(0);
    ASSERT_NE(h.screen, nullptr);
    MoveListPanel& list = h.screen->getMoveList();
    ASSERT_NE(list.button(), nullptr);
    h.pressButton(MoveListPanel::kToggleTag);
    ASSERT_TRUE(list.isOpen());
    EXPECT_TRUE(list.shownRows().empty());
    EXPECT_EQ(list.markedMove(), "");

    h.tap(25); // the cannon h2 ...
    h.tap(22); // ... to e2
    h.pump();
    h.frames(1);
    auto rows = list.shownRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("1.|C2.5|", 0), 0u) << rows[0];
    // The computer has answered: its move is the last, marked.
    ASSERT_EQ(g_logic->recordSoFar().moves.size(), 2u);
    EXPECT_FALSE(list.markedMove().empty());
    EXPECT_EQ(rows[0], "1.|C2.5|" + list.markedMove());

    const auto p = onTheSheet(h);
    h.touch(p.x, p.y);
    EXPECT_FALSE(list.isOpen()) << "a tap on the sheet closes it";
    h.pressButton(MoveListPanel::kToggleTag);
    EXPECT_TRUE(list.isOpen());
    h.pressButton(MoveListPanel::kToggleTag);
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(g_logic->recordSoFar().moves.size(), 2u) << "the taps on the sheet moved nothing";
}

TEST(MoveListPanel, FollowsTheNewestRowsAndScrollsBackByADrag) {
    FlowHarness h;
    h.join(0);
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(h.humanPlays());
        h.pump();
    }
    ASSERT_GE(g_logic->recordSoFar().moves.size(), 21u);
    MoveListPanel& list = h.screen->getMoveList();
    h.pressButton(MoveListPanel::kToggleTag);
    h.frames(1);
    auto rows = list.shownRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(MoveListPanel::kRowsShown));
    EXPECT_EQ(rows.front().rfind("3.|", 0), 0u) << rows.front();
    EXPECT_EQ(rows.back().rfind("11.|", 0), 0u) << rows.back();

    const auto p = onTheSheet(h);
    ASSERT_TRUE(list.touchBegan(p));
    list.touchMoved({p.x, p.y - 5 * 38.f}); // down: older rows, at most back to the first
    list.touchEnded();
    EXPECT_TRUE(list.isOpen()) << "a drag does not close it";
    rows = list.shownRows();
    EXPECT_EQ(rows.front().rfind("1.|", 0), 0u) << rows.front();
    EXPECT_EQ(rows.back().rfind("9.|", 0), 0u) << rows.back();
}

TEST(MoveListPanel, ItsButtonsCopyTheGameAndThePositionToTheClipboard) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.pump();
    h.pressButton(MoveListPanel::kToggleTag);
    auto& video = platform::Director::instance().backend();
    h.pressButton(MoveListPanel::kCopyGameTag);
    GameRecord copied;
    std::string error;
    ASSERT_TRUE(PgnReader::read(video.clipboardText(), copied, error)) << error << "\n"
                                                                       << video.clipboardText();
    EXPECT_EQ(copied.moves, g_logic->recordSoFar().moves);
    EXPECT_EQ(copied.moves.size(), 2u);
    h.pressButton(MoveListPanel::kCopyPositionTag);
    EXPECT_EQ(video.clipboardText(), g_logic->writeFEN());
    EXPECT_TRUE(h.screen->getMoveList().isOpen()) << "copying leaves the list open";
}

} // namespace
