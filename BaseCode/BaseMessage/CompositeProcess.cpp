/*
 * Counts frame time up to a duration, then announces the action through the hub if one exists.
 */
#include "BaseCode/BaseMessage/CompositeProcess.h"

#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Common/BaseHandles.h"

#include <utility>

std::shared_ptr<CompositeProcess> CompositeProcess::create(int32_t id, float duration, Payload data) {
    return std::make_shared<CompositeProcess>(duration, BaseAction::create(id, std::move(data)));
}

CompositeProcess::CompositeProcess(float duration, std::shared_ptr<BaseAction> action)
    : duration_(duration), action_(std::move(action)) {}

void CompositeProcess::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (duration_ <= elapsed_) {
        // Set before notifying, so an update made from inside a notification returns at the guard
        // and cannot announce twice.
        finished_ = true;
        if (g_observers) g_observers->notify(1, action_);
    }
}
