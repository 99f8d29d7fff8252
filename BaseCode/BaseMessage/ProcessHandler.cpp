/*
 * Passes each new process to the parallel group or the queue and ticks both with the same time
 * step, so queued work advances alongside the group.
 */
#include "BaseCode/BaseMessage/ProcessHandler.h"

#include <utility>

std::unique_ptr<ProcessHandler> ProcessHandler::create() {
    return std::make_unique<ProcessHandler>();
}

void ProcessHandler::addParallelProcess(int32_t id, float duration, Payload data) {
    parallel_.add(id, duration, std::move(data));
}

void ProcessHandler::addProcessQueue(int32_t id, float duration, Payload data) {
    queue_.add(id, duration, std::move(data));
}

void ProcessHandler::update(float dt) {
    parallel_.update(dt);
    queue_.update(dt);
}
