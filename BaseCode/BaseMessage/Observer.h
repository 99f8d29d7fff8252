#pragma once
// A receiver of notifications from the hub (Subject).
#include "BaseCode/BaseMessage/Payload.h"

class Observer {
public:
    virtual ~Observer() = default;
    virtual void onNotify(const Payload& payload) = 0;
};
