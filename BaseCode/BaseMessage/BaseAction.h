#pragma once
// The action a timed process announces when it finishes: an id and a payload.
#include "BaseCode/BaseMessage/Payload.h"

#include <cstdint>
#include <memory>
#include <utility>

class BaseAction {
public:
    static std::shared_ptr<BaseAction> create(int32_t id, Payload data) {
        return std::make_shared<BaseAction>(id, std::move(data));
    }
    BaseAction(int32_t id, Payload data) : id(id), data(std::move(data)) {}

    int32_t id;
    Payload data;
};
