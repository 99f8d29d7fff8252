#pragma once
// Processes run one after the other: only the first counts down.
#include "BaseCode/BaseMessage/Payload.h"
#include "BaseCode/BaseMessage/Process.h"

#include <cstdint>
#include <deque>
#include <memory>

class ProcessQueue : public Process {
public:
    void add(int32_t id, float duration, Payload data);
    void update(float dt) override;
    size_t size() const { return processes_.size(); }

private:
    std::deque<std::shared_ptr<Process>> processes_;
};
