#pragma once
// Routes every delivered message by id: below 1000 to the game controller, 1000 and
// above to the current screen through the layer manager.
#include "BaseCode/BaseMessage/IHandlerMessage.h"

#include <memory>

class GameMessage : public IHandlerMessage {
public:
    static std::shared_ptr<GameMessage> create() { return std::make_shared<GameMessage>(); }

    void doMessage(const std::shared_ptr<Message>& message) override;
    // The payload is taken as a message.
    void onNotify(const Payload& payload) override;
};
