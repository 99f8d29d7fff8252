/*
 * Shows a game's moves on a sheet over the board, which a button opens, a tap closes and a drag
 * scrolls. attach builds a fixed grid of labels once; show, toggle, setEnglish and touchMoved
 * change the state and call redraw, which writes the rows chosen by scrolledBack_ into that grid.
 * touchBegan must come before touchMoved and touchEnded, as it sets the start they work from. The
 * nodes belong to the scene tree and are kept here as bare pointers.
 */
#include "Classes/Game/GUI/MoveListPanel.h"

#include "BaseCode/Common/Toast.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/Logic/MoveListText.h"
#include "Classes/Game/Logic/PgnWriter.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/UI/Button.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRowHeight = 38.f;
constexpr float kTitleHeight = 56.f;
constexpr float kMargin = 20.f;
// The sheet's columns: the number, red's move, black's move; in English the WXF moves
// stand closer, each with its Chinese form after it (which ends clear of the copy
// buttons at the right).
constexpr float kColumns[3] = {24.f, 110.f, 330.f};
constexpr float kEnglishColumns[3] = {24.f, 90.f, 310.f};
constexpr float kChineseGap = 82.f;
constexpr platform::Color4B kShade{222, 200, 162, 255};

} // namespace

// Call it once: the labels are appended to cells_, and redraw works only with exactly kRowsShown *
// 3 of them. A null buttonParent gives no button and a null board no sheet; the other methods
// allow for both.
void MoveListPanel::attach(platform::Node* board, platform::Node* buttonParent, platform::Vec2 buttonAt) {
    board_ = board;
    if (buttonParent) {
        if (auto button = SheetWidgets::button(kToggleTag, "btnMoves", 40.f)) {
            button->setPosition(buttonAt.x, buttonAt.y);
            buttonParent->addChild(button, 20);
            button_ = button.get();
        }
    }
    if (!board_) return;
    const auto size = board_->getContentSize();
    const float height = kTitleHeight + kRowsShown * kRowHeight + kMargin;
    auto sheet = platform::LayerColor::create(SheetWidgets::kSheet, size.width - 2 * kMargin, height);
    sheet->setPosition(kMargin, size.height - height - 28.f);
    sheet->setVisible(false);
    board_->addChild(sheet, 200);
    sheet_ = sheet.get();
    auto title = SheetWidgets::label(30.f);
    if (title) {
        title->setTextColor(SheetWidgets::kGold);
        title->setPosition(kColumns[0], height - 14.f);
        title->setAnchorPoint({0.f, 1.f});
        sheet_->addChild(title);
        title_ = title.get();
    }
    // Filled row by row, so row r has its number at 3r, red's move at 3r + 1 and black's at 3r +
    // 2; redraw and shownRows rely on this order.
    for (int row = 0; row < kRowsShown; ++row)
        for (int col = 0; col < 3; ++col) {
            auto cell = SheetWidgets::label(28.f);
            // A missing label leaves cells_ short, and redraw then draws nothing instead of
            // putting moves in the wrong cells.
            if (!cell) continue;
            cell->setAnchorPoint({0.f, 0.5f});
            // The middle of the row: 56 + 19 = 75 below the sheet's top for row 0, 113 for row 1.
            cell->setPosition(kColumns[col], height - kTitleHeight - kRowHeight * (row + 0.5f));
            sheet_->addChild(cell);
            cells_.push_back(cell.get());
        }
    // The Chinese forms have their own labels because they need another font: red's at 2r, black's
    // at 2r + 1. They are filled in English only, so they stand at the English columns, x = 172
    // and 392.
    for (int row = 0; row < kRowsShown; ++row)
        for (int col = 1; col < 3; ++col) {
            auto cell = SheetWidgets::label(26.f, SheetWidgets::kNotationFont);
            if (!cell) continue;
            cell->setAnchorPoint({0.f, 0.5f});
            cell->setPosition(kEnglishColumns[col] + kChineseGap,
                              height - kTitleHeight - kRowHeight * (row + 0.5f));
            sheet_->addChild(cell);
            chinese_.push_back(cell.get());
        }
    // The copy buttons at the sheet's right, below its title.
    if (auto copy = SheetWidgets::button(kCopyGameTag, "btnCopyGame", 40.f)) {
        copy->setPosition(size.width - 2 * kMargin - 80.f, height - 40.f);
        sheet_->addChild(copy);
        copyGame_ = copy.get();
    }
    if (auto copy = SheetWidgets::button(kCopyPositionTag, "btnCopyPosition", 40.f)) {
        copy->setPosition(size.width - 2 * kMargin - 80.f, height - 90.f);
        sheet_->addChild(copy);
        copyPosition_ = copy.get();
    }
    // Gives the new buttons their titles, in case the language was set before they existed.
    setEnglish(english_);
}

// The flag picks only the notation and the columns. The titles come from LocalizedStrings, so its
// language must be switched before this call.
void MoveListPanel::setEnglish(bool english) {
    english_ = english;
    if (button_) button_->setTitleText(LocalizedStrings::getLocalization("MOVES"));
    if (copyGame_) copyGame_->setTitleText(LocalizedStrings::getLocalization("COPY_GAME"));
    if (copyPosition_) copyPosition_->setTitleText(LocalizedStrings::getLocalization("COPY_POSITION"));
    redraw();
}

// Works from the record passed in, not from the moves on the sheet. The game is written in WXF
// form in either language; otherwise the FEN of the position after the last move is taken.
void MoveListPanel::copy(bool wholeGame, const GameRecord& record) {
    std::string text;
    FastBoard position;
    std::string error;
    if (wholeGame)
        text = PgnWriter::write(record, PgnWriter::MoveForm::Wxf);
    else if (record.positionAfter(record.moves.size(), position, error))
        text = position.fen();
    // An empty text, as when the position can't be worked out, leaves the clipboard alone and
    // counts as not copied.
    const bool copied = !text.empty() && platform::Director::instance().backend().setClipboardText(text);
    Toast::makeToast(LocalizedStrings::getLocalization(copied ? "COPIED" : "NOT_COPIED"), 1.f, 0);
}

bool MoveListPanel::isOpen() const {
    return sheet_ && sheet_->isVisible();
}

void MoveListPanel::toggle() {
    if (!sheet_) return;
    sheet_->setVisible(!sheet_->isVisible());
    // Each opening starts at the newest rows. The visibility is changed first because redraw skips
    // a hidden sheet.
    scrolledBack_ = 0;
    redraw();
}

void MoveListPanel::show(const GameRecord& record) {
    // An unchanged record keeps the place the reader has scrolled to; a new or undone move goes
    // back to the newest rows. The FEN is compared too, since two games can have the same moves,
    // or none, from different starts.
    if (record.moves == moves_ && record.fen == fen_) return;
    moves_ = record.moves;
    fen_ = record.fen;
    scrolledBack_ = 0;
    redraw();
}

void MoveListPanel::redraw() {
    // A hidden sheet is not drawn; toggle draws it from moves_ and fen_ when it opens.
    if (!sheet_ || !sheet_->isVisible() || cells_.size() != static_cast<size_t>(kRowsShown * 3)) return;
    GameRecord record;
    record.fen = fen_;
    record.moves = moves_;
    const auto rows =
        MoveListText::rows(record, english_ ? MoveNotation::Style::Wxf : MoveNotation::Style::Vietnamese);
    // With 10 rows shown, 25 in all and 3 scrolled back, first is 12, so the 13th to the 22nd
    // appear. A short game gives a negative number, raised to 0.
    const int first = std::max(0, static_cast<int>(rows.size()) - kRowsShown - scrolledBack_);
    if (title_)
        title_->setString(LocalizedStrings::getLocalization(rows.empty() ? "MOVES_NONE" : "MOVES_TITLE"));
    // The newest move, drawn in gold, is black's in the last row, or red's while black has not
    // answered.
    const bool lastIsBlack = !rows.empty() && !rows.back().black.empty();
    // Left empty in Vietnamese, which makes `written` false below and so clears the Chinese
    // labels.
    const auto chinese = english_ ? MoveListText::rows(record, MoveNotation::Style::Chinese)
                                  : std::vector<MoveListText::Row>{};
    const float* columns = english_ ? kEnglishColumns : kColumns;
    // Set at every redraw, as the language may have changed the columns.
    for (size_t i = 0; i < cells_.size(); ++i)
        cells_[i]->setPositionX(columns[i % 3]);
    for (int i = 0; i < kRowsShown; ++i) {
        const size_t r = static_cast<size_t>(first + i);
        const bool present = r < rows.size();
        // True only for the game's last row, so nothing is gold when that row is scrolled out of
        // view.
        const bool last = present && r + 1 == rows.size();
        cells_[i * 3]->setString(present ? std::to_string(rows[r].number) + "." : "");
        cells_[i * 3]->setTextColor(kShade);
        cells_[i * 3 + 1]->setString(present ? rows[r].red : "");
        cells_[i * 3 + 1]->setTextColor(last && !lastIsBlack ? SheetWidgets::kGold : SheetWidgets::kPaper);
        cells_[i * 3 + 2]->setString(present ? rows[r].black : "");
        cells_[i * 3 + 2]->setTextColor(last && lastIsBlack ? SheetWidgets::kGold : SheetWidgets::kPaper);
        if (chinese_.size() != static_cast<size_t>(kRowsShown * 2)) continue;
        const bool written = present && r < chinese.size();
        chinese_[i * 2]->setString(written ? chinese[r].red : "");
        chinese_[i * 2]->setTextColor(last && !lastIsBlack ? SheetWidgets::kGold : kShade);
        chinese_[i * 2 + 1]->setString(written ? chinese[r].black : "");
        chinese_[i * 2 + 1]->setTextColor(last && lastIsBlack ? SheetWidgets::kGold : kShade);
    }
}

// True means that the touch fell on the open sheet, edges included, and that a drag or a tap
// starts here.
bool MoveListPanel::touchBegan(const platform::Vec2& world) {
    if (!isOpen()) return false;
    const auto local = sheet_->convertToNodeSpace(world);
    const auto size = sheet_->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    dragStartY_ = world.y;
    dragStartBack_ = scrolledBack_;
    dragged_ = false;
    return true;
}

void MoveListPanel::touchMoved(const platform::Vec2& world) {
    const float moved = world.y - dragStartY_;
    // Under 12 units it still counts as a tap. Once past that it stays a drag, even if the finger
    // comes back to its start, so lifting it won't close the sheet.
    if (std::fabs(moved) < 12.f && !dragged_) return;
    dragged_ = true;
    // Dragging down shows older rows.
    const int rows = static_cast<int>(std::lround(-moved / kRowHeight));
    GameRecord record;
    record.fen = fen_;
    record.moves = moves_;
    const int total = static_cast<int>(MoveListText::rows(record, MoveNotation::Style::Wxf).size());
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow,
    // when all the rows fit.
    scrolledBack_ = std::clamp(dragStartBack_ + rows, 0, std::max(0, total - kRowsShown));
    redraw();
}

void MoveListPanel::touchEnded() {
    // A touch that never became a drag closes the sheet.
    if (!dragged_ && sheet_) toggle();
    dragged_ = false;
}

// Reads the labels, not the record: as "number|red|black", and for a closed sheet as they were
// last drawn.
std::vector<std::string> MoveListPanel::shownRows() const {
    std::vector<std::string> out;
    // i + 2 is compared, not size() - 2, which would wrap round with no cells.
    for (size_t i = 0; i + 2 < cells_.size(); i += 3)
        if (!cells_[i]->getString().empty())
            out.push_back(cells_[i]->getString() + "|" + cells_[i + 1]->getString() + "|" +
                          cells_[i + 2]->getString());
    return out;
}

std::vector<std::string> MoveListPanel::shownChinese() const {
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < chinese_.size(); i += 2)
        if (!chinese_[i]->getString().empty() || !chinese_[i + 1]->getString().empty())
            out.push_back(chinese_[i]->getString() + "|" + chinese_[i + 1]->getString());
    return out;
}

// Finds the move by its gold colour; the title is gold too but is not in cells_. Gives "" when the
// newest move is out of view.
std::string MoveListPanel::markedMove() const {
    for (const auto* cell : cells_)
        if (cell->getTextColor().r == SheetWidgets::kGold.r &&
            cell->getTextColor().g == SheetWidgets::kGold.g && !cell->getString().empty())
            return cell->getString();
    return {};
}
