#pragma once
// A receiver of notifications from the hub (Subject).
#include <memory>
#include <variant>

class Message;
class BaseAction;

// What a notification carries: a message the queue delivered without a handler
// (notification 2), the action of a process that ended (notification 1), or nothing.
using Notice = std::variant<std::monostate, std::shared_ptr<Message>, std::shared_ptr<BaseAction>>;

class Observer {
public:
    virtual ~Observer() = default;
    virtual void onNotify(const Notice& notice) = 0;
};
