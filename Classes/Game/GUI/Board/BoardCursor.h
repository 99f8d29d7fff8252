#pragma once
// The keyboard's cursor over a board's points: a ring on one point (docs/art.md) that the
// arrow keys move in the screen's directions (up is away from the player whichever side
// the board shows at the bottom), kept on the nine columns and ten rows. The first arrow
// shows it, on the middle point of the player's own back row; a tap's rules apply to the
// point it is on (the screen sends the point on as a tap). The ring is a sprite on the
// board node; the cursor keeps a weak reference, so a ring removed with its board is gone.
#include "Platform/Scene/KeyCode.h"
#include "Platform/Scene/Vec2.h"

#include <functional>
#include <memory>

namespace platform {
class Node;
}

class BoardCursor {
public:
    static constexpr const char* kPicture = "res/Common/Chess/cursor.png";
    // Above the marks of the points.
    static constexpr int kZ = 95;

    // Where a point is drawn in the board node.
    using PointOf = std::function<platform::Vec2(int cellId)>;

    void attach(platform::Node* board, PointOf pointOf, bool flipped);
    // The board was turned: the arrows follow the new orientation, and the ring shown
    // goes to its point's new place.
    void turned(bool flipped);

    // The point one step from `cellId` in the arrow's direction on the screen, or `cellId`
    // itself at the edge of the board (or for a key that is no arrow).
    static int step(int cellId, platform::KeyCode arrow, bool flipped);
    // The point the cursor first shows on: the middle of the bottom row on the screen.
    static int startCell(bool flipped) { return flipped ? 85 : 4; }

    // An arrow moves the cursor one point, or shows it where it stands when hidden; false
    // for a key that is no arrow.
    bool move(platform::KeyCode arrow);
    void showAt(int cellId);
    void hide();
    // The point under the cursor, -1 while it is hidden.
    int cell() const { return cell_; }

private:
    void place();

    platform::Node* board_ = nullptr;
    PointOf pointOf_;
    bool flipped_ = false;
    int cell_ = -1;
    std::weak_ptr<platform::Node> ring_;
};
