/*
 * Maps each id to its set of observers and calls them synchronously, on the caller's thread, from
 * notify().
 */
#include "BaseCode/BaseMessage/Subject.h"

std::unique_ptr<Subject> Subject::create() {
    return std::make_unique<Subject>();
}

void Subject::addObserver(int32_t id, const std::shared_ptr<Observer>& observer) {
    if (!observer) return;
    observers_[id].insert(observer);
}

void Subject::removeObserver(int32_t id, const std::shared_ptr<Observer>& observer) {
    auto it = observers_.find(id);
    if (it == observers_.end()) return;
    it->second.erase(observer);
    // Drops an emptied set, since hasObservers() only tests whether the id has an entry.
    if (it->second.empty()) observers_.erase(it);
}

void Subject::notify(int32_t id, const Notice& notice) {
    auto it = observers_.find(id);
    if (it == observers_.end()) return;
    // The copied shared_ptrs also keep an observer alive if an onNotify() unsubscribes it.
    const auto copy = it->second;
    for (const auto& observer : copy)
        observer->onNotify(notice);
}

size_t Subject::observerCount(int32_t id) const {
    auto it = observers_.find(id);
    return it == observers_.end() ? 0 : it->second.size();
}
