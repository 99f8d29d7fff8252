#pragma once
// Routes every delivered message by id: below 1000 to the game controller (through the
// function start-up installs, so the framework needs no game header), 1000 and above to
// the current screen through the layer manager.
#include "BaseCode/BaseMessage/IHandlerMessage.h"
#include "BaseCode/BaseMessage/Payload.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class GameMessage : public IHandlerMessage {
public:
    using GameActionSink = std::function<void(int32_t action, const Payload& data)>;

    static std::shared_ptr<GameMessage> create(GameActionSink toController = nullptr) {
        return std::make_shared<GameMessage>(std::move(toController));
    }
    explicit GameMessage(GameActionSink toController = nullptr) : toController_(std::move(toController)) {}

    void doMessage(const std::shared_ptr<Message>& message) override;
    // A notified message is routed alike; other notices are ignored.
    void onNotify(const Notice& notice) override;

private:
    GameActionSink toController_;
};
