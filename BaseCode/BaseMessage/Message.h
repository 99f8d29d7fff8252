#pragma once
// One message of the timed queue: an id and a payload that become due after a delay
// in seconds or after a number of frame updates.
#include "BaseCode/BaseMessage/IMessga.h"
#include "BaseCode/BaseMessage/Payload.h"

#include <cstdint>
#include <memory>

class Message : public IMessga {
public:
    // Due once `seconds` of frame time have been counted (at once when 0 or less).
    static std::shared_ptr<Message> create(int32_t id, float seconds, Payload data);
    // Due on the `frames`-th update (on the first when 0 or less).
    static std::shared_ptr<Message> createByFrame(int32_t id, int32_t frames, Payload data);

    Message(int32_t id, float seconds, int32_t frames, Payload data);

    void updated(float dt) override;
    bool is_Finished() const override { return finished_; }
    int32_t getMsgId() const { return msgId_; }
    const Payload& getData() const { return data_; }

private:
    bool finished_ = false;
    float elapsed_ = 0.f;
    float delay_;
    int32_t framesLeft_;
    int32_t msgId_;
    Payload data_;
};
