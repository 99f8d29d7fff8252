/*
 * Ticks a group of timed processes side by side, then drops the ones that report they are
 * finished.
 */
#include "BaseCode/BaseMessage/ParallelProcess.h"

#include "BaseCode/BaseMessage/CompositeProcess.h"

#include <algorithm>
#include <utility>

void ParallelProcess::add(int32_t id, float duration, Payload data) {
    processes_.push_back(CompositeProcess::create(id, duration, std::move(data)));
}

void ParallelProcess::update(float dt) {
    // A notification may add processes: they join from the next update.
    const size_t count = processes_.size();
    for (size_t i = 0; i < count && i < processes_.size(); ++i) {
        // The local copy keeps the process alive and the pointer valid if a notification grows the
        // vector and moves its elements during the update.
        const auto process = processes_[i];
        process->update(dt);
    }
    processes_.erase(std::remove_if(processes_.begin(), processes_.end(),
                                    [](const std::shared_ptr<Process>& p) { return p->isFinished(); }),
                     processes_.end());
}
