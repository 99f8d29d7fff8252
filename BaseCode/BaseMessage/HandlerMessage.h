#pragma once
// The timed message queue between the game controller and the screens. Messages wait
// in the normal queue (delivered one per frame, in order; a message's delay counts
// only once it is at the head) or in the immediate list (all counted down together,
// each delivered when due). Each due message goes to the handler, or, without one, to
// the notification hub as notification 2. Beside the queue a real-time timer runs
// one-shot and repeating callbacks on the main thread. Main thread only.
#include "BaseCode/BaseMessage/AsyncTimer.h"
#include "BaseCode/BaseMessage/IHandlerMessage.h"
#include "BaseCode/BaseMessage/Message.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class HandlerMessage {
public:
    static std::unique_ptr<HandlerMessage> create(std::shared_ptr<IHandlerMessage> handler);
    explicit HandlerMessage(std::shared_ptr<IHandlerMessage> handler);

    // A message of the normal queue, due `seconds` after it reaches the head.
    void addMessage(int32_t id, Payload data = {}, float seconds = 0.f);
    // A message of the normal queue, due on the `frames`-th update at the head.
    void addMessageByFrame(int32_t id, int32_t frames, Payload data = {});
    // A message of the immediate list, due `seconds` from now.
    void addImmediateMessage(int32_t id, Payload data = {}, float seconds = 0.f);
    // A message of the immediate list, due on the `frames`-th update from now.
    void addImmediateMessageByFrame(int32_t id, int32_t frames, Payload data = {});

    // One frame: the immediate list, then the head of the normal queue, then the timer.
    void update(float dt);

    void setTimeout(std::function<void()> callback, double seconds);
    void setInterval(std::function<void()> callback, double seconds);

    // Drops every waiting message of both lists without delivering it.
    void cleanup();
    // The id at the head of the normal queue, -1 when it is empty.
    int32_t getCurMsgId() const;

    size_t queuedCount() const { return queue_.size(); }
    size_t immediateCount() const { return immediate_.size(); }
    AsyncTimer<double>& timer() { return timer_; }

private:
    void deliver(const std::shared_ptr<Message>& message);

    std::deque<std::shared_ptr<Message>> queue_;
    std::vector<std::shared_ptr<Message>> immediate_;
    std::shared_ptr<IHandlerMessage> handler_;
    AsyncTimer<double> timer_;
};
