#pragma once
// The game room's START plate ("imgStart" with its "batdau" effect): shown while a game
// waits to be started, placed where it covers none of a set position's pieces, and
// taking a tap only once a game is set up.
#include "Platform/Scene/Vec2.h"

#include <functional>
#include <memory>

namespace platform {
class Node;
class Widget;
} // namespace platform

class BaseLayer;
class BoardView;
class GameRule;

class RoomStartControl {
public:
    void attach(BaseLayer& room, int tag);
    // The effect's words in the language shown.
    void localization(bool english);
    void show(bool shown);
    bool shown() const;
    // Whether a tap on the plate starts the game.
    void allow(bool allowed) { allowed_ = allowed; }
    bool allowed() const { return allowed_; }
    // At its place in the layout, or for a set position clear of its pieces.
    void place(const BoardView& board, const GameRule& rule, bool setPosition);
    // The plate's press: it swells and settles, then `done` (while the room lives).
    void press(platform::Widget* sender, std::weak_ptr<platform::Node> room, std::function<void()> done);

private:
    platform::Widget* plate_ = nullptr;
    platform::Vec2 home_;
    std::weak_ptr<platform::Node> effect_;
    bool allowed_ = false;
};
