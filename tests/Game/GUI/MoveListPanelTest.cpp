// The room's move list: opened and closed by its button and by a tap on it, the moves so
// far numbered in pairs with the last one marked, following the game, and scrolled back
// by a drag.
#include "tests/support/FlowHarness.h"

#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/Logic/MoveListText.h"
#include "Classes/Game/Logic/PgnReader.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Font.h"
#include "Platform/Scene/Touch.h"

#include <gtest/gtest.h>

#include <set>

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

// The code points of UTF-8 text.
std::set<char32_t> codePoints(const std::string& text) {
    std::set<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.insert(cp);
        i += n;
    }
    return out;
}

TEST(MoveListPanel, InEnglishEachMoveHasItsChineseFormBesideIt) {
    FlowHarness h;
    h.join(0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.humanPlays());
        h.pump();
    }
    MoveListPanel& list = h.screen->getMoveList();
    h.pressButton(MoveListPanel::kToggleTag);
    h.frames(1);
    const auto chinese = MoveListText::rows(g_logic->recordSoFar(), MoveNotation::Style::Chinese);
    ASSERT_EQ(chinese.size(), 3u);
    std::vector<std::string> expected;
    for (const auto& row : chinese)
        expected.push_back(row.red + "|" + row.black);
    EXPECT_EQ(list.shownChinese(), expected);
    EXPECT_EQ(list.shownRows().size(), 3u);
    // Vietnamese shows its own notation only.
    list.setEnglish(false);
    EXPECT_TRUE(list.shownChinese().empty());
    EXPECT_EQ(list.shownRows().size(), 3u);
    list.setEnglish(true);
    EXPECT_EQ(list.shownChinese(), expected);
}

// Every character the Chinese notation writes, on both sides, with pieces in tandem, is
// drawn by the notation font (not as its missing-glyph box).
TEST(MoveListPanel, TheNotationFontDrawsEveryCharacterOfTheChineseNotation) {
    FlowHarness h;
    auto font = platform::Font::get(SheetWidgets::kNotationFont);
    ASSERT_NE(font, nullptr);
    const auto missing = font->glyph(U'\u9F8D', 26).coverage; // not in the font
    GameRecord game;
    std::string error;
    // Both sides' pieces of every kind on the move, cannons and rooks in tandem, and a
    // record begun with black to move.
    const char* records[] = {
        "1. C2.5 H8+7 2. H2+3 R9.8 3. R1.2 C8+4 4. P7+1 P7+1 5. A4+5 E3+5 6. K5.4 A4+5 7. C8.7 C2.3 *",
        "[FEN \"4k4/9/9/9/9/9/4R4/4R4/9/4K4 b\"]\n1. ... K5.4 2. +R.3 K4+1 3. R5.6 *",
    };
    std::string text;
    for (const char* pgn : records) {
        ASSERT_TRUE(PgnReader::read(pgn, game, error)) << error;
        for (const auto& row : MoveListText::rows(game, MoveNotation::Style::Chinese))
            text += row.red + row.black;
    }
    const auto points = codePoints(text);
    EXPECT_GE(points.size(), 25u);
    for (const char32_t cp : points) {
        const auto& glyph = font->glyph(cp, 26);
        if (cp == U' ') continue;
        EXPECT_FALSE(glyph.coverage.empty()) << std::hex << static_cast<uint32_t>(cp);
        EXPECT_NE(glyph.coverage, missing) << std::hex << static_cast<uint32_t>(cp);
    }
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
