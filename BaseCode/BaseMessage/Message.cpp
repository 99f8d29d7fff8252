/*
 * Counts a message down by frames or by seconds, one step per update, until it is finished.
 */
#include "BaseCode/BaseMessage/Message.h"

#include <utility>

std::shared_ptr<Message> Message::create(int32_t id, float seconds, Payload data) {
    return std::make_shared<Message>(id, seconds, 0, std::move(data));
}

std::shared_ptr<Message> Message::createByFrame(int32_t id, int32_t frames, Payload data) {
    return std::make_shared<Message>(id, 0.f, frames, std::move(data));
}

Message::Message(int32_t id, float seconds, int32_t frames, Payload data)
    : delay_(seconds), framesLeft_(frames), msgId_(id), data_(std::move(data)) {}

void Message::updated(float dt) {
    if (finished_) return;
    // Frames take precedence over the delay. A count of 3 finishes on the third update, while 0
    // falls through and finishes on the first, as createByFrame sets no delay.
    if (framesLeft_ >= 1) {
        --framesLeft_;
        finished_ = framesLeft_ == 0;
        return;
    }
    if (delay_ > 0.f) {
        elapsed_ += dt;
        finished_ = delay_ <= elapsed_;
    } else {
        finished_ = true;
    }
}
