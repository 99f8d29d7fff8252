#pragma once
// The sprite of one piece on the board: a shadow, a disc and the piece's face. It can be
// lifted (up), put down (down), shaken (a refused tap) and slid back to the origin of a
// move that is taken back (undoMove), each with a short eased animation. The callbacks
// (`onEnd`, may be empty) are called on the main thread when the animation has ended.
#include "Platform/Scene/Node.h"
#include "Platform/Scene/Sprite.h"

#include <functional>
#include <memory>
#include <string>

class Chess : public platform::Node {
public:
    using Callback = std::function<void()>;

    static constexpr float kMoveTime = 0.1f;
    static constexpr float kLiftedScale = 1.3f;
    static constexpr int kLiftedZOrder = 90;
    static constexpr float kShakeTime = 0.3f;
    static constexpr float kShakeStrength = 5.0f;

    // A new piece node without children.
    static std::shared_ptr<Chess> create();

    // Builds the shadow, the disc and the face of a piece index (0 to 31): its own
    // picture (getResource), or the one given.
    void setChess(int index);
    void setChess(int index, const std::string& face);
    // Removes the three sprites; the piece is resting and may shake.
    void reset();
    // "res/Common/Chess/Red<kind>.png" for indices 0 to 15, ".../Black<kind>.png" above.
    static std::string getResource(int index);

    // Lifts the piece; on a lifted piece only calls `onEnd`.
    void up(Callback onEnd);
    // Puts the piece down; on a resting piece only calls `onEnd`.
    void down(Callback onEnd);
    // A short shake; while a shake runs a second one does nothing (and `onEnd` is not
    // called).
    void shake(Callback onEnd);
    // Slides the piece to `target` in `seconds`, lifting it first when it rests, and puts
    // it down (the slide of a move taken back).
    void undoMove(const platform::Vec2& target, float seconds);

    bool isLifted() const { return lifted_; }
    bool canShake() const { return canShake_; }
    int getIndex() const { return index_; }
    platform::Sprite* getBase() const { return base_; }
    platform::Sprite* getFace() const { return face_; }
    platform::Sprite* getShadow() const { return shadow_; }

private:
    platform::Sprite* base_ = nullptr;
    platform::Sprite* face_ = nullptr;
    platform::Sprite* shadow_ = nullptr;
    bool lifted_ = false;
    bool canShake_ = true;
    int index_ = -1;
};
