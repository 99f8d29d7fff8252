#pragma once
// The statistics sheet the lobby's settings open: for each boss and in total the wins,
// losses and draws, as numbers and as a bar cut in three solid parts (win, draw, loss in
// the theme's gold, paper and lacquer red), and the set positions solved (and of them
// with help); under the bosses, the games of two players on this device: red's wins,
// black's and the draws, their bar in lacquer red, paper and piece black. It is drawn in code, like the
// room's move list; its Close button (kCloseTag, answered by the dialog that opened it) closes it.
#include "Classes/Engine/User/PlayStatistics.h"

#include <array>
#include <memory>

namespace platform {
class Button;
class LayerColor;
class Label;
class Node;
} // namespace platform

class StatisticsSheet {
public:
    static constexpr int kRows = UserInfo::kBossCount + 1; // the bosses, then the total
    static constexpr float kBarWidth = 240.f;
    static constexpr int kCloseTag = 11;

    // Builds the sheet into `parent` (centred on it) in the language in use.
    void open(platform::Node* parent, const PlayStatistics& stats);
    bool isOpen() const;
    void close();

    // What a test reads: a row's text ("name  W  L  D"), its bar's three widths (win,
    // draw, loss) and the set-position line.
    platform::Label* row(int index) const { return rows_[size_t(index)]; }
    std::array<float, 3> bar(int index) const;
    platform::Label* setPositions() const { return setPositions_; }
    // The two-player row ("Red 3  Black 2  Drawn 1") and its bar's widths (red, draw, black).
    platform::Label* twoPlayerRow() const { return twoPlayerRow_; }
    std::array<float, 3> twoPlayerBar() const;
    platform::Node* node() const;
    platform::Button* closeButton() const { return close_; }

private:
    // The two-player heading and row, from `top` down.
    void addTwoPlayers(platform::Node& sheet, const UserInfo::TwoPlayerResult& two, float top);

    std::weak_ptr<platform::Node> sheet_;
    std::array<platform::Label*, kRows> rows_{};
    std::array<std::array<platform::LayerColor*, 3>, kRows> bars_{};
    platform::Label* setPositions_ = nullptr;
    platform::Label* twoPlayerRow_ = nullptr;
    std::array<platform::LayerColor*, 3> twoPlayerBar_{};
    platform::Button* close_ = nullptr;
};
