#pragma once
// The game's packet listener: it only logs what arrives.
#include "BaseCode/Network/PacketListener.h"

class GameMsgHandler : public PacketListener {
public:
    void onCloseConnect(bool) override {}
    void onDisconnect() override {}
    void onMsgHandler(const std::shared_ptr<BasePacket>& packet) override;
    void pingpong() override {}
};
