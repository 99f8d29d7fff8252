#pragma once
// A queued message as the message queue counts it down.
class IMessga {
public:
    virtual ~IMessga() = default;
    virtual void updated(float dt) = 0;
    virtual bool is_Finished() const = 0;
};
