#pragma once
// The receiver of the messages the timed queue delivers.
#include "BaseCode/BaseMessage/Observer.h"

#include <memory>

class Message;

class IHandlerMessage : public Observer {
public:
    virtual void doMessage(const std::shared_ptr<Message>& message) = 0;
};
