/*
 * Builds a modal sheet of results from labels and coloured layers and lets callers read back what
 * was built. Opening clears any earlier sheet, adds fog and sheet as siblings in the parent, then
 * fills the sheet from the top down, leaving the two-player part to a helper. The scene tree owns
 * the nodes: fog and sheet are held weakly, while the labels, bars and button are raw pointers to
 * children of the sheet, valid only while it lives. Closing resets all of these together.
 */
#include "Classes/Game/GUI/StatisticsSheet.h"

#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/TouchListener.h"
#include "Platform/UI/Button.h"

#include <string>

namespace {

// Wider and taller than the settings dialog (600 x 832) it opens over, which it covers.
constexpr float kWidth = 640.f;
constexpr float kTitleHeight = 80.f;
constexpr float kRowHeight = 68.f;
constexpr float kFooter = 168.f;
constexpr float kMargin = 24.f;
constexpr float kBarHeight = 18.f;
// The fog's dimming of the screen around the sheet.
constexpr float kFogOpacity = 150.f;
// The Close button: 180 x 63 points, its title 27 points high.
constexpr float kCloseScale = 0.75f;
constexpr float kCloseTitle = 36.f;
// The sheet colour with alpha 255 in place of 250, so that the dialog beneath cannot shine
// through.
constexpr platform::Color4B kOpaqueSheet{SheetWidgets::kSheet.r, SheetWidgets::kSheet.g,
                                         SheetWidgets::kSheet.b, 255};
constexpr platform::Color4B kLoss{178, 34, 34, 255};     // lacquer red
constexpr platform::Color4B kBlackSide{30, 30, 34, 255}; // piece black
// The two-player part: its heading's row and its results' row.
constexpr int kTwoPlayerRows = 2;

std::string text(const char* key) {
    return LocalizedStrings::getLocalization(key);
}

} // namespace

void StatisticsSheet::open(platform::Node* parent, const PlayStatistics& stats,
                           std::function<void()> onFogTap) {
    // Without this, a second opening would leave the earlier fog and sheet in their parent with no
    // handle to remove them. It runs before the parent check, so a null parent still closes an
    // open sheet.
    close();
    if (!parent) return;
    auto fog = ModalLayer::create(kFogOpacity);
    fog->setCallback(std::move(onFogTap));
    parent->addChild(fog, 500);
    fog_ = fog;
    // The part rows share one height with the boss rows. With ten bosses, for example, kRows is 11
    // and the height is 80 + 13 * 68 + 168 = 1132.
    const float height = kTitleHeight + (kRows + kTwoPlayerRows) * kRowHeight + kFooter;
    auto sheet = platform::LayerColor::create(kOpaqueSheet, kWidth, height);
    const auto size = parent->getContentSize();
    // The position is that of the lower left corner: in a parent 720 wide the sheet starts at x =
    // 40.
    sheet->setPosition((size.width - kWidth) / 2, (size.height - height) / 2);
    // Beside the fog rather than in it: the fog's opacity would carry over to the sheet.
    parent->addChild(sheet, 501);
    sheet_ = sheet;
    // A tap on the sheet itself (but its Close button, in front) does nothing; only the fog
    // around it closes it.
    auto listener = platform::TouchListener::create();
    // A touch claimed by onBegan must stop here, or it would go on to the fog and close the sheet.
    // For a touch outside the sheet onBegan returns false, which leaves it to the fog.
    listener->setSwallowTouches(true);
    // The listener's callback holds the sheet weakly, so it does not keep the sheet alive once it
    // is closed.
    std::weak_ptr<platform::Node> self = sheet;
    listener->onBegan = [self](platform::Touch& touch) {
        auto held = self.lock();
        return held && held->hitTest(touch.location);
    };
    platform::Director::instance().getEventDispatcher().addTouchListener(std::move(listener), sheet.get());
    if (auto title = SheetWidgets::label(32.f)) {
        title->setTextColor(SheetWidgets::kGold);
        title->setAnchorPoint({0.f, 1.f});
        title->setPosition(kMargin, height - 20.f);
        title->setString(text("STATISTICS") + "   " + text("STATS_COLUMNS"));
        sheet->addChild(title);
    }
    for (int i = 0; i < kRows; ++i) {
        // The last index is the total, which has its own field in the statistics, so the boss
        // array must not be read with it.
        const bool total = i == UserInfo::kBossCount;
        const PlayStatistics::Row& r = total ? stats.total : stats.bosses[size_t(i)];
        // The centre of the row, with y growing upwards: row 0 lies 80 + 34 = 114 points below the
        // top edge and each further row 68 lower.
        const float y = height - kTitleHeight - kRowHeight * (i + 0.5f);
        if (auto label = SheetWidgets::label(26.f)) {
            label->setTextColor(total ? SheetWidgets::kGold : SheetWidgets::kPaper);
            label->setAnchorPoint({0.f, 0.5f});
            label->setPosition(kMargin, y);
            const std::string name =
                total ? text("STATS_TOTAL") : text(("LEVEL_" + std::to_string(i)).c_str());
            label->setString(name + "   " + std::to_string(r.win) + " / " + std::to_string(r.lose) + " / " +
                             std::to_string(r.draw));
            sheet->addChild(label);
            rows_[size_t(i)] = label.get();
        }
        // The bar: win, draw and loss parts side by side on the track; the bare track
        // without games.
        float x = kWidth - kMargin - kBarWidth;
        // The track goes in before the parts so that they are drawn over it.
        if (auto empty = platform::LayerColor::create(kTrack, kBarWidth, kBarHeight)) {
            empty->setPosition(x, y - kBarHeight / 2);
            sheet->addChild(empty);
            tracks_[size_t(i)] = empty.get();
        }
        // Here the draws stand in the middle, unlike in the text, which gives wins, losses, draws.
        // The colours and the part index of bars_ follow this order, so all three must change
        // together.
        const int64_t counts[3] = {r.win, r.draw, r.lose};
        const platform::Color4B colours[3] = {SheetWidgets::kGold, SheetWidgets::kPaper, kLoss};
        for (int part = 0; part < 3; ++part) {
            // A share of 0.5 makes a part 120 points wide, and the next part starts where it ends.
            // A share of 0 still adds a part, of no width, so that barPart finds it.
            const float width = float(r.share(counts[part])) * kBarWidth;
            auto piece = platform::LayerColor::create(colours[part], width, kBarHeight);
            if (!piece) continue;
            piece->setPosition(x, y - kBarHeight / 2);
            sheet->addChild(piece);
            bars_[size_t(i)][size_t(part)] = piece.get();
            x += width;
        }
    }
    // The top handed over is the lower edge of the total's row.
    addTwoPlayers(*sheet, stats.twoPlayer, height - kTitleHeight - kRowHeight * kRows);
    if (auto line = SheetWidgets::label(26.f)) {
        line->setTextColor(SheetWidgets::kPaper);
        line->setAnchorPoint({0.f, 0.5f});
        // The two-player rows end at y = 168, the footer's height. This line is centred at 124,
        // clear of the Close button, which reaches from 18.5 to 81.5.
        line->setPosition(kMargin, kFooter - 44.f);
        line->setString(text("STATS_SOLVED") + " " + std::to_string(stats.setPositionsSolved) + " (" +
                        text("STATS_WITH_HELP") + " " + std::to_string(stats.setPositionsSolvedWithHelp) +
                        ")");
        sheet->addChild(line);
        setPositions_ = line.get();
    }
    if (auto button = SheetWidgets::button(kCloseTag, "btnStatisticsClose", kCloseTitle, kCloseScale)) {
        button->setTitleText(text("STATS_CLOSE"));
        button->setPosition(kWidth / 2, 50.f);
        sheet->addChild(button);
        close_ = button.get();
    }
}

void StatisticsSheet::addTwoPlayers(platform::Node& sheet, const UserInfo::TwoPlayerResult& two, float top) {
    if (auto heading = SheetWidgets::label(26.f)) {
        heading->setTextColor(SheetWidgets::kGold);
        heading->setAnchorPoint({0.f, 0.5f});
        heading->setPosition(kMargin, top - kRowHeight * 0.5f);
        heading->setString(text("TWO_PLAYERS"));
        sheet.addChild(heading);
    }
    // The heading fills the first row, so the results are centred one and a half rows, 102 points,
    // below the top.
    const float y = top - kRowHeight * 1.5f;
    if (auto label = SheetWidgets::label(26.f)) {
        label->setTextColor(SheetWidgets::kPaper);
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(kMargin, y);
        label->setString(text("RED_SIDE") + " " + std::to_string(two.redWin) + "   " + text("BLACK_SIDE") +
                         " " + std::to_string(two.blackWin) + "   " + text("STATS_DRAWN") + " " +
                         std::to_string(two.draw));
        sheet.addChild(label);
        twoPlayerRow_ = label.get();
    }
    float x = kWidth - kMargin - kBarWidth;
    if (auto empty = platform::LayerColor::create(kTrack, kBarWidth, kBarHeight)) {
        empty->setPosition(x, y - kBarHeight / 2);
        sheet.addChild(empty);
    }
    // Red's wins pass as wins and black's as losses only so that the share calculation of the boss
    // rows serves here too.
    PlayStatistics::Row row;
    row.win = two.redWin;
    row.lose = two.blackWin;
    row.draw = two.draw;
    // Red, draw, black is the order twoPlayerBar() reports, and the colours below have to match
    // it.
    const int64_t counts[3] = {two.redWin, two.draw, two.blackWin};
    const platform::Color4B colours[3] = {kLoss, SheetWidgets::kPaper, kBlackSide};
    for (size_t part = 0; part < 3; ++part) {
        const float width = float(row.share(counts[part])) * kBarWidth;
        auto piece = platform::LayerColor::create(colours[part], width, kBarHeight);
        if (!piece) continue;
        piece->setPosition(x, y - kBarHeight / 2);
        sheet.addChild(piece);
        twoPlayerBar_[part] = piece.get();
        x += width;
    }
}

// The widths are read from the layers themselves, not computed again; a part that was not built
// counts as 0.
std::array<float, 3> StatisticsSheet::twoPlayerBar() const {
    std::array<float, 3> widths{};
    for (size_t part = 0; part < 3; ++part)
        if (platform::LayerColor* piece = twoPlayerBar_[part]) widths[part] = piece->getContentSize().width;
    return widths;
}

// The index is not checked: it must lie between 0 and kRows - 1. After close() every width is 0.
std::array<float, 3> StatisticsSheet::bar(int index) const {
    std::array<float, 3> widths{};
    for (size_t part = 0; part < 3; ++part)
        if (platform::LayerColor* piece = bars_[size_t(index)][part])
            widths[part] = piece->getContentSize().width;
    return widths;
}

// The temporary strong reference ends with the call, so the returned pointer is good only while
// something else, normally the scene tree, keeps the sheet. It is null once the sheet is gone.
platform::Node* StatisticsSheet::node() const {
    return sheet_.lock().get();
}

platform::Node* StatisticsSheet::fog() const {
    return fog_.lock().get();
}

// A fog that someone still holds but that has left its parent counts as closed.
bool StatisticsSheet::isOpen() const {
    auto fog = fog_.lock();
    return fog && fog->getParent();
}

// Can be called at any time, also when nothing is open. The locals keep each node alive until its
// removal is done.
void StatisticsSheet::close() {
    if (auto fog = fog_.lock()) fog->removeFromParent();
    if (auto sheet = sheet_.lock()) sheet->removeFromParent();
    fog_.reset();
    sheet_.reset();
    // These point at children of the sheet just removed, so a new pointer of this kind must be
    // cleared here as well.
    rows_.fill(nullptr);
    tracks_.fill(nullptr);
    for (auto& parts : bars_)
        parts.fill(nullptr);
    setPositions_ = nullptr;
    twoPlayerRow_ = nullptr;
    twoPlayerBar_.fill(nullptr);
    close_ = nullptr;
}
