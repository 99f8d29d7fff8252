#pragma once
// Processes that all count down together; finished ones leave the group.
#include "BaseCode/BaseMessage/Payload.h"
#include "BaseCode/BaseMessage/Process.h"

#include <cstdint>
#include <memory>
#include <vector>

class ParallelProcess : public Process {
public:
    void add(int32_t id, float duration, Payload data);
    void update(float dt) override;
    size_t size() const { return processes_.size(); }

private:
    std::vector<std::shared_ptr<Process>> processes_;
};
