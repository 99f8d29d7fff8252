/*
 * Builds a hidden sheet with a fixed set of row labels once, then only changes their texts as the
 * list scrolls. Opening it takes a snapshot of the store's entries and folder. A drag moves
 * first_, the index of the entry in the top row, and redraw fills the labels from there. A tap is
 * turned back from a height into an entry, whose record is loaded from the remembered folder and
 * handed to the callback given to attach; pasted text ends at the same callback.
 */
#include "Classes/Game/GUI/MyGamesPanel.h"

#include "BaseCode/Common/Toast.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/Logic/PastedGame.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/UI/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kRowHeight = 66.f;
constexpr float kTitleHeight = 90.f;
constexpr float kMargin = 30.f;
constexpr float kSheetBottom = 70.f;
constexpr platform::Color4B kSheet{58, 32, 18, 255};

std::string text(const std::string& key) {
    return LocalizedStrings::getLocalization(key);
}

} // namespace

void MyGamesPanel::attach(platform::Node* parent, platform::Vec2 buttonAt, Open open) {
    // Kept before the null check, so paste can hand over a game even when there is no parent to
    // draw on.
    open_ = std::move(open);
    if (!parent) return;
    if (auto button = SheetWidgets::button(kToggleTag, "btnMyGames", 30.f, 1.f)) {
        button->setPosition(buttonAt.x, buttonAt.y);
        parent->addChild(button, 20);
        button_ = button.get();
    }
    const auto size = parent->getContentSize();
    // The title band, ten rows and a margin below them: 90 + 10 * 66 + 30 = 780.
    const float height = kTitleHeight + kRowsShown * kRowHeight + kMargin;
    auto sheet = platform::LayerColor::create(kSheet, size.width - 2 * kMargin, height);
    // Above the lobby's bottom band and below its logo.
    sheet->setPosition(kMargin, kSheetBottom);
    sheet->setVisible(false);
    parent->addChild(sheet, 300);
    sheet_ = sheet.get();
    if (auto title = SheetWidgets::label(36.f)) {
        title->setTextColor(SheetWidgets::kGold);
        title->setAnchorPoint({0.f, 0.5f});
        title->setPosition(24.f, height - kTitleHeight * 0.5f);
        sheet_->addChild(title);
        title_ = title.get();
    }
    if (auto paste = SheetWidgets::button(kPasteTag, "btnPaste", 40.f)) {
        paste->setPosition(size.width - 2 * kMargin - 90.f, height - kTitleHeight * 0.5f);
        sheet_->addChild(paste);
        paste_ = paste.get();
    }
    for (int row = 0; row < kRowsShown; ++row)
        if (auto label = SheetWidgets::label(28.f)) {
            label->setTextColor(SheetWidgets::kPaper);
            label->setAnchorPoint({0.f, 0.5f});
            // The middle of the row's band: row 0 sits 90 + 33 = 123 below the sheet's top.
            // touchEnded divides the same bands, so the two must change together.
            label->setPosition(24.f, height - kTitleHeight - kRowHeight * (row + 0.5f));
            sheet_->addChild(label);
            rows_.push_back(label.get());
        }
    localize();
}

// A closed sheet keeps its old title and rows here, because redraw returns early; toggle redraws
// them on opening.
void MyGamesPanel::localize() {
    if (button_) button_->setTitleText(text("MY_GAMES"));
    if (paste_) paste_->setTitleText(text("PASTE"));
    redraw();
}

bool MyGamesPanel::isOpen() const {
    return sheet_ && sheet_->isVisible();
}

void MyGamesPanel::toggle(const GameRecordStore& store) {
    if (!sheet_) return;
    if (isOpen()) {
        sheet_->setVisible(false);
        return;
    }
    // The store itself is not kept: its folder is enough for touchEnded to load a tapped game
    // later.
    folder_ = store.folder();
    entries_ = store.list();
    first_ = 0;
    // Visible first, since redraw does nothing while the sheet is hidden.
    sheet_->setVisible(true);
    redraw();
}

bool MyGamesPanel::paste(const std::string& pasted) {
    GameRecord record;
    std::string error;
    if (!PastedGame::read(pasted, record, error)) {
        QLOG("pasted text not opened: %s", error.c_str());
        Toast::makeToast(text("PASTE_BAD"), 2.f, 0);
        return false;
    }
    // Reached only with a readable record; after a failed paste the sheet stays as it was.
    if (sheet_) sheet_->setVisible(false);
    if (open_) open_(record);
    return true;
}

std::string MyGamesPanel::describe(const GameRecordStore::Entry& e) {
    std::string opponent = e.black;
    const std::string boss = e.tags.tag("Boss");
    // Only a single digit from 0 to 5 has a level name to look up; with any other tag the opponent
    // stays the name recorded for black.
    if (!boss.empty() && boss.size() == 1 && boss[0] >= '0' && boss[0] <= '5')
        opponent = text("LEVEL_" + boss);
    // The later checks win: a set position replaces the boss's name, and two players replace both.
    if (!e.tags.tag("SetPosition").empty())
        opponent = text("MY_GAMES_PUZZLE") + " " + e.tags.tag("SetPosition");
    // Two players on this device: no opponent, and the result says which side won.
    const bool two = e.tags.tag("TwoPlayers") == "1";
    if (two) opponent = text("MY_GAMES_TWO_PLAYERS");
    const char* result = e.result == GameRecord::kRedWins     ? (two ? "RESULT_RED_WON" : "RESULT_WON")
                         : e.result == GameRecord::kBlackWins ? (two ? "RESULT_BLACK_WON" : "RESULT_LOST")
                         : e.result == GameRecord::kDraw      ? "RESULT_DRAWN"
                                                              : "RESULT_UNFINISHED";
    // Plies are halved rounding up, so a game that stops after red's move counts it: 7 plies give
    // 4 moves.
    const int moves = (e.plies + 1) / 2;
    return e.date + "   " + opponent + "   " + text(result) + "   " + std::to_string(moves) + " " +
           text(moves == 1 ? "MOVE_ONE" : "MOVE_MANY");
}

void MyGamesPanel::redraw() {
    if (!isOpen()) return;
    if (title_) title_->setString(text(entries_.empty() ? "MY_GAMES_NONE" : "MY_GAMES"));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const size_t e = static_cast<size_t>(first_) + i;
        // Labels past the end of the list are blanked, which also clears texts left from a longer
        // list; shownRows skips them.
        rows_[i]->setString(e < entries_.size() ? describe(entries_[e]) : "");
    }
}

std::vector<std::string> MyGamesPanel::shownRows() const {
    std::vector<std::string> out;
    for (const auto* row : rows_)
        if (!row->getString().empty()) out.push_back(row->getString());
    return out;
}

bool MyGamesPanel::touchBegan(const platform::Vec2& world) {
    if (!isOpen()) return false;
    dragStartY_ = world.y;
    dragStartFirst_ = first_;
    dragged_ = false;
    return true;
}

void MyGamesPanel::touchMoved(const platform::Vec2& world) {
    const float moved = world.y - dragStartY_;
    // Less than 12 units still counts as a tap. Once past that the touch stays a drag, even if the
    // finger returns to its start.
    if (std::fabs(moved) < 12.f && !dragged_) return;
    dragged_ = true;
    // Dragging up shows older games.
    const int rows = static_cast<int>(std::lround(moved / kRowHeight));
    // Counted from where the drag began, not from the last event, so rounding does not add up: 100
    // units / 66 round to 2 rows. With 25 games first_ stops at 15; the inner max keeps the upper
    // bound at 0 for lists shorter than the sheet.
    first_ =
        std::clamp(dragStartFirst_ + rows, 0, std::max(0, static_cast<int>(entries_.size()) - kRowsShown));
    redraw();
}

void MyGamesPanel::touchEnded(const platform::Vec2& world) {
    if (dragged_ || !sheet_) return;
    const auto local = sheet_->convertToNodeSpace(world);
    const auto size = sheet_->getContentSize();
    const float fromTop = size.height - kTitleHeight - local.y;
    // The title band needs its own test, since the cast truncates towards zero and would turn -0.5
    // into row 0. A tap 150 below the band gives row 2, which is entry 7 when first_ is 5.
    const int row = fromTop < 0 ? -1 : static_cast<int>(fromTop / kRowHeight);
    const size_t e = static_cast<size_t>(first_ + row);
    const bool onSheet = local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
    // The row is checked before the entry is used: row -1 with first_ above 0 would otherwise name
    // a real entry. The title, blank rows and taps outside the sheet all close it.
    if (!onSheet || row < 0 || row >= kRowsShown || e >= entries_.size()) {
        sheet_->setVisible(false);
        return;
    }
    GameRecord record;
    std::string error;
    // A game that cannot be loaded is only logged, and the list stays open for another choice.
    if (!GameRecordStore(folder_).load(entries_[e].file, record, error)) {
        QLOG("kept game %s not opened: %s", entries_[e].file.c_str(), error.c_str());
        return;
    }
    sheet_->setVisible(false);
    if (open_) open_(record);
}
