#pragma once
// The game room's two turn clocks: the labels of both sides (the running one in red),
// counted down from 03:00 in a normal game or up from 00:00 in a set position, one tick a
// second through the players' panels, and every fifth tick the hourglass turned and a new
// slogan shown; and, below the computer's clock, the sign that it is thinking with the
// seconds it has thought.
#include "Platform/Scene/Color.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Node;
class Text;
} // namespace platform

class Player;
class ThinkingMark;

class RoomClocks {
public:
    static constexpr int kTurnSeconds = 180;
    static constexpr int kSetPositionLimit = 600;
    static constexpr platform::Color3B kIdle{246, 233, 209};
    static constexpr platform::Color3B kRunning{255, 0, 0};

    // The thinking sign is placed on `parent` below the computer's clock (`labels[1]`).
    void attach(std::array<platform::Text*, 2> labels, platform::Node* hourglass, platform::Node* parent);
    void setPlayers(std::vector<std::weak_ptr<Player>> players) { players_ = std::move(players); }
    // Called every fifth tick, after the hourglass has turned.
    void setOnFifthTick(std::function<void()> onFifthTick) { onFifthTick_ = std::move(onFifthTick); }

    // Both labels read `seconds`.
    void show(int seconds);
    // A new turn of `side`: both panels and labels start again, the side's label in red.
    void startTurn(int side, bool setPosition);
    // The game has ended: both clocks back to the start of a turn, neither running.
    void stop(bool setPosition);
    // The clocks wait until the next turn starts (the start control was pressed).
    void hold();
    // One frame of play of `side`; true when its clock has run out.
    bool tick(float dt, int side, bool setPosition);
    // Each side's clock is the one of the panel that names it: side 0's is the bottom
    // label (labels[0]) unless `swapped` (two players with black at the bottom). A change
    // moves the times and the running colour shown over to the other labels.
    void setSwapped(bool swapped);
    bool swapped() const { return swapped_; }

    // One frame: the thinking sign shows while the computer `thinks`, counting its
    // seconds; whether it is shown.
    bool think(bool thinks, float dt);
    ThinkingMark* thinkingMark() const { return thinking_; }

    float tickTimer() const { return static_cast<float>(tickTimer_); }
    // The player's (side 0) seconds of play since the last resetPlayerSeconds(), over all
    // its turns: the time a set position took.
    int playerSeconds() const { return playerSeconds_; }
    void resetPlayerSeconds() { playerSeconds_ = 0; }

private:
    void turnHourglass();
    // The label and panel (0 bottom, 1 top) of a side.
    int chairOf(int side) const { return swapped_ ? 1 - side : side; }

    std::array<platform::Text*, 2> labels_{};
    platform::Node* hourglass_ = nullptr;
    std::vector<std::weak_ptr<Player>> players_;
    std::function<void()> onFifthTick_;
    ThinkingMark* thinking_ = nullptr;
    float thought_ = 0.f;
    double tickTimer_ = -1.0;
    float sloganCounter_ = 5.f;
    int playerSeconds_ = 0;
    bool swapped_ = false;
};
