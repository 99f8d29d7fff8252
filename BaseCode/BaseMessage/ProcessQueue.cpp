/*
 * Runs timed processes in the order they were added, passing each tick to the front one alone.
 */
#include "BaseCode/BaseMessage/ProcessQueue.h"

#include "BaseCode/BaseMessage/CompositeProcess.h"

#include <utility>

void ProcessQueue::add(int32_t id, float duration, Payload data) {
    processes_.push_back(CompositeProcess::create(id, duration, std::move(data)));
}

void ProcessQueue::update(float dt) {
    if (processes_.empty()) return;
    const auto first = processes_.front();
    first->update(dt);
    // Time left over from a finishing tick is not passed on; the next process starts with the
    // following update.
    if (first->isFinished() && !processes_.empty() && processes_.front() == first) processes_.pop_front();
}
