#pragma once
// The notification hub: observers subscribe to an integer id and are called with the
// notice of every notification of that id. Each id holds an observer at most once.
#include "BaseCode/BaseMessage/Observer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

class Subject {
public:
    static std::unique_ptr<Subject> create();

    void addObserver(int32_t id, const std::shared_ptr<Observer>& observer);
    void removeObserver(int32_t id, const std::shared_ptr<Observer>& observer);
    // Calls every observer of `id` as subscribed when the call starts (a copy of the
    // set), in address order; changes made meanwhile apply from the next notification.
    void notify(int32_t id, const Notice& notice);

    bool hasObservers(int32_t id) const { return observers_.count(id) != 0; }
    size_t observerCount(int32_t id) const;

private:
    std::map<int32_t, std::set<std::shared_ptr<Observer>>> observers_;
};
