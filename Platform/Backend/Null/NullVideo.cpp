/*
 * Stands in for a window by handing queued input over in order, once, and by counting presented
 * frames without looking at their pixels.
 */
#include "Platform/Backend/Null/NullVideo.h"

#include <algorithm>

namespace platform {

// Each side is at least 1, so 0 x 1280 becomes 1 x 1280.
NullVideo::NullVideo(Size frame) : frame_(std::max(1.f, frame.width), std::max(1.f, frame.height)) {}

void NullVideo::pollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void NullVideo::present(const Canvas&) {
    ++presented_;
}

void NullVideo::queueTouch(TouchPhase phase, float x, float y) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.x = x;
    e.y = y;
    queued_.push_back(e);
}

void NullVideo::queueKey(KeyCode key, bool pressed) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.pressed = pressed;
    queued_.push_back(e);
}

} // namespace platform
