#pragma once
// A process that finishes once its duration has been counted and then notifies the
// hub (notification 1) with its action, exactly once.
#include "BaseCode/BaseMessage/BaseAction.h"
#include "BaseCode/BaseMessage/Process.h"

#include <memory>

class CompositeProcess : public Process {
public:
    static std::shared_ptr<CompositeProcess> create(int32_t id, float duration, Payload data);
    CompositeProcess(float duration, std::shared_ptr<BaseAction> action);

    void update(float dt) override;
    const std::shared_ptr<BaseAction>& getAction() const { return action_; }

private:
    float elapsed_ = 0.f;
    float duration_;
    std::shared_ptr<BaseAction> action_;
};
