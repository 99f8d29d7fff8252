/*
 * Counts waiting messages down once per update and delivers those that are due, then ticks the
 * real-time timer. Handlers run inside update and may add messages or call cleanup, so both lists
 * are checked again after each delivery.
 */
#include "BaseCode/BaseMessage/HandlerMessage.h"

#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Common/BaseHandles.h"
#include "BaseCode/Utils/Log.h"

#include <algorithm>
#include <utility>

std::unique_ptr<HandlerMessage> HandlerMessage::create(std::shared_ptr<IHandlerMessage> handler) {
    return std::make_unique<HandlerMessage>(std::move(handler));
}

HandlerMessage::HandlerMessage(std::shared_ptr<IHandlerMessage> handler) : handler_(std::move(handler)) {
    timer_.start();
}

void HandlerMessage::addMessage(int32_t id, Payload data, float seconds) {
    queue_.push_back(Message::create(id, seconds, std::move(data)));
}

void HandlerMessage::addMessageByFrame(int32_t id, int32_t frames, Payload data) {
    queue_.push_back(Message::createByFrame(id, frames, std::move(data)));
}

void HandlerMessage::addImmediateMessage(int32_t id, Payload data, float seconds) {
    immediate_.push_back(Message::create(id, seconds, std::move(data)));
}

void HandlerMessage::addImmediateMessageByFrame(int32_t id, int32_t frames, Payload data) {
    immediate_.push_back(Message::createByFrame(id, frames, std::move(data)));
}

// With neither a handler nor a hub the message is dropped, and update still removes it from its
// list.
void HandlerMessage::deliver(const std::shared_ptr<Message>& message) {
    if (handler_)
        handler_->doMessage(message);
    else if (g_observers)
        g_observers->notify(2, message);
}

void HandlerMessage::update(float dt) {
    // Entries appended while walking are visited in the same frame. A delivery may
    // also clean the lists up, so a delivered entry is removed by identity.
    for (size_t i = 0; i < immediate_.size();) {
        // The copied pointer keeps the message alive if its delivery clears the list.
        const std::shared_ptr<Message> message = immediate_[i];
        if (!message) {
            immediate_.erase(immediate_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        message->updated(dt);
        if (!message->is_Finished()) {
            ++i;
            continue;
        }
        deliver(message);
        auto it = std::find(immediate_.begin(), immediate_.end(), message);
        if (it != immediate_.end()) {
            // The next entry moves into the erased place, so the walk goes on from the same index:
            // after removing index 1 of 3, the old index 2 is visited as 1.
            i = static_cast<size_t>(it - immediate_.begin());
            immediate_.erase(it);
        } else {
            // The delivery removed the entry itself, perhaps with others, so the index is brought
            // back within the list.
            i = std::min(i, immediate_.size());
        }
        QLOG("IMMEDIA SIZE %d", static_cast<int>(immediate_.size()));
    }

    if (!queue_.empty()) {
        const std::shared_ptr<Message> head = queue_.front();
        // Only the head is counted down: two messages of 1 s each are due about 1 s and 2 s from
        // now.
        if (head) head->updated(dt);
        if (!head || head->is_Finished()) {
            if (head) deliver(head);
            // If the delivery cleaned up and queued a new message, the front is no longer `head`
            // and must stay.
            if (!queue_.empty() && queue_.front() == head) queue_.pop_front();
        }
    }

    // The timer measures its own steps and does not use `dt`.
    timer_.tick();
}

void HandlerMessage::setTimeout(std::function<void()> callback, double seconds) {
    timer_.setTimeout(seconds, std::move(callback));
}

void HandlerMessage::setInterval(std::function<void()> callback, double seconds) {
    timer_.setInterval(seconds, std::move(callback));
}

// Timeouts and intervals stay registered; only messages are dropped.
void HandlerMessage::cleanup() {
    queue_.clear();
    immediate_.clear();
}

int32_t HandlerMessage::getCurMsgId() const {
    if (queue_.empty() || !queue_.front()) return -1;
    return queue_.front()->getMsgId();
}
