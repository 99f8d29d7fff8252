#include "Classes/Game/GUI/StatisticsSheet.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/UI/Button.h"

#include <string>

namespace {

constexpr float kWidth = 640.f;
constexpr float kTitleHeight = 70.f;
constexpr float kRowHeight = 64.f;
constexpr float kFooter = 130.f;
constexpr float kMargin = 24.f;
constexpr float kBarHeight = 18.f;
constexpr platform::Color4B kLoss{178, 34, 34, 255};     // lacquer red
constexpr platform::Color4B kEmpty{96, 56, 30, 255};     // walnut
constexpr platform::Color4B kBlackSide{30, 30, 34, 255}; // piece black
// The two-player part: its heading's row and its results' row.
constexpr int kTwoPlayerRows = 2;

std::string text(const char* key) {
    return LocalizedStrings::getLocalization(key);
}

} // namespace

void StatisticsSheet::open(platform::Node* parent, const PlayStatistics& stats) {
    close();
    if (!parent) return;
    const float height = kTitleHeight + (kRows + kTwoPlayerRows) * kRowHeight + kFooter;
    auto sheet = platform::LayerColor::create(SheetWidgets::kSheet, kWidth, height);
    const auto size = parent->getContentSize();
    sheet->setPosition((size.width - kWidth) / 2, (size.height - height) / 2);
    parent->addChild(sheet, 500);
    sheet_ = sheet;
    if (auto title = SheetWidgets::label(32.f)) {
        title->setTextColor(SheetWidgets::kGold);
        title->setAnchorPoint({0.f, 1.f});
        title->setPosition(kMargin, height - 16.f);
        title->setString(text("STATISTICS") + "   " + text("STATS_COLUMNS"));
        sheet->addChild(title);
    }
    for (int i = 0; i < kRows; ++i) {
        const bool total = i == UserInfo::kBossCount;
        const PlayStatistics::Row& r = total ? stats.total : stats.bosses[size_t(i)];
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
        // The bar: win, draw and loss parts side by side; an empty bar without games.
        float x = kWidth - kMargin - kBarWidth;
        if (auto empty = platform::LayerColor::create(kEmpty, kBarWidth, kBarHeight)) {
            empty->setPosition(x, y - kBarHeight / 2);
            sheet->addChild(empty);
        }
        const int64_t counts[3] = {r.win, r.draw, r.lose};
        const platform::Color4B colours[3] = {SheetWidgets::kGold, SheetWidgets::kPaper, kLoss};
        for (int part = 0; part < 3; ++part) {
            const float width = float(r.share(counts[part])) * kBarWidth;
            auto piece = platform::LayerColor::create(colours[part], width, kBarHeight);
            if (!piece) continue;
            piece->setPosition(x, y - kBarHeight / 2);
            sheet->addChild(piece);
            bars_[size_t(i)][size_t(part)] = piece.get();
            x += width;
        }
    }
    addTwoPlayers(*sheet, stats.twoPlayer, height - kTitleHeight - kRowHeight * kRows);
    if (auto line = SheetWidgets::label(26.f)) {
        line->setTextColor(SheetWidgets::kPaper);
        line->setAnchorPoint({0.f, 0.5f});
        line->setPosition(kMargin, kFooter - 40.f);
        line->setString(text("STATS_SOLVED") + " " + std::to_string(stats.setPositionsSolved) + " (" +
                        text("STATS_WITH_HELP") + " " + std::to_string(stats.setPositionsSolvedWithHelp) +
                        ")");
        sheet->addChild(line);
        setPositions_ = line.get();
    }
    if (auto button = SheetWidgets::button(kCloseTag, "btnStatisticsClose", 36.f)) {
        button->setTitleText(text("STATS_CLOSE"));
        button->setPosition(kWidth / 2, 36.f);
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
    if (auto empty = platform::LayerColor::create(kEmpty, kBarWidth, kBarHeight)) {
        empty->setPosition(x, y - kBarHeight / 2);
        sheet.addChild(empty);
    }
    PlayStatistics::Row row;
    row.win = two.redWin;
    row.lose = two.blackWin;
    row.draw = two.draw;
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

std::array<float, 3> StatisticsSheet::twoPlayerBar() const {
    std::array<float, 3> widths{};
    for (size_t part = 0; part < 3; ++part)
        if (platform::LayerColor* piece = twoPlayerBar_[part]) widths[part] = piece->getContentSize().width;
    return widths;
}

std::array<float, 3> StatisticsSheet::bar(int index) const {
    std::array<float, 3> widths{};
    for (size_t part = 0; part < 3; ++part)
        if (platform::LayerColor* piece = bars_[size_t(index)][part])
            widths[part] = piece->getContentSize().width;
    return widths;
}

platform::Node* StatisticsSheet::node() const {
    return sheet_.lock().get();
}

bool StatisticsSheet::isOpen() const {
    auto sheet = sheet_.lock();
    return sheet && sheet->getParent();
}

void StatisticsSheet::close() {
    if (auto sheet = sheet_.lock()) sheet->removeFromParent();
    sheet_.reset();
    rows_.fill(nullptr);
    for (auto& parts : bars_)
        parts.fill(nullptr);
    setPositions_ = nullptr;
    twoPlayerRow_ = nullptr;
    twoPlayerBar_.fill(nullptr);
    close_ = nullptr;
}
