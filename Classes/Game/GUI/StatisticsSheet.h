#pragma once
// The statistics sheet the lobby's settings open: for each boss and in total the wins,
// losses and draws, as numbers and as a bar cut in three solid parts (win, draw, loss in
// the theme's gold, paper and lacquer red), and the set positions solved (and of them
// with help); under the bosses, the games of two players on this device: red's wins,
// black's and the draws, their bar in lacquer red, paper and piece black. Each bar lies on a
// grey track, so a bar without games reads as empty. It is drawn in code, like the room's
// move list, opaque over a fog that covers the whole screen and takes every touch, so nothing
// of the dialog under it can be tapped; its Close button (kCloseTag, answered by the dialog that
// opened it) or a tap on the fog around it closes it; a tap on the sheet does nothing.
#include "Classes/Engine/User/PlayStatistics.h"
#include "Platform/Scene/Color.h"

#include <array>
#include <functional>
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
    // The empty track under each bar.
    static constexpr platform::Color4B kTrack{128, 116, 100, 255};

    // Builds the sheet and its fog into `parent` (centred on it) in the language in use; a tap
    // on the fog calls `onFogTap` (the opener's own way of closing the sheet).
    void open(platform::Node* parent, const PlayStatistics& stats, std::function<void()> onFogTap = {});
    bool isOpen() const;
    void close();

    // What a test reads: a row's text ("name  W  L  D"), its bar's three widths (win,
    // draw, loss) and the set-position line.
    platform::Label* row(int index) const { return rows_[size_t(index)]; }
    std::array<float, 3> bar(int index) const;
    // A row's track and a part of its bar (0 win, 1 draw, 2 loss), there even when empty.
    platform::LayerColor* track(int index) const { return tracks_[size_t(index)]; }
    platform::LayerColor* barPart(int index, int part) const { return bars_[size_t(index)][size_t(part)]; }
    platform::Label* setPositions() const { return setPositions_; }
    // The two-player row ("Red 3  Black 2  Drawn 1") and its bar's widths (red, draw, black).
    platform::Label* twoPlayerRow() const { return twoPlayerRow_; }
    std::array<float, 3> twoPlayerBar() const;
    platform::Node* node() const;
    // The fog the sheet stands on.
    platform::Node* fog() const;
    platform::Button* closeButton() const { return close_; }

private:
    // The two-player heading and row, from `top` down.
    void addTwoPlayers(platform::Node& sheet, const UserInfo::TwoPlayerResult& two, float top);

    std::weak_ptr<platform::Node> fog_;
    std::weak_ptr<platform::Node> sheet_;
    std::array<platform::Label*, kRows> rows_{};
    std::array<platform::LayerColor*, kRows> tracks_{};
    std::array<std::array<platform::LayerColor*, 3>, kRows> bars_{};
    platform::Label* setPositions_ = nullptr;
    platform::Label* twoPlayerRow_ = nullptr;
    std::array<platform::LayerColor*, 3> twoPlayerBar_{};
    platform::Button* close_ = nullptr;
};
