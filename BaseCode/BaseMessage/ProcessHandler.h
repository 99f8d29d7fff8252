#pragma once
// Runs timed processes, in parallel and in a queue; ticked once per frame.
#include "BaseCode/BaseMessage/ParallelProcess.h"
#include "BaseCode/BaseMessage/ProcessQueue.h"

#include <memory>

class ProcessHandler {
public:
    static std::unique_ptr<ProcessHandler> create();
    virtual ~ProcessHandler() = default;

    void addParallelProcess(int32_t id, float duration, Payload data);
    void addProcessQueue(int32_t id, float duration, Payload data);
    // The parallel group first, then the queue.
    void update(float dt);

    size_t parallelCount() const { return parallel_.size(); }
    size_t queuedCount() const { return queue_.size(); }

private:
    ParallelProcess parallel_;
    ProcessQueue queue_;
};
