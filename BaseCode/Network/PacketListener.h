#pragma once
// What the network client tells its listener (the game installs GameMsgHandler).
// IceNetwork calls every operation on the main thread, from its per-frame update.
#include <memory>

class BasePacket;

class PacketListener {
public:
    virtual ~PacketListener() = default;
    // The connection was closed; `cleanShutdown` is false when shutting the socket down failed.
    virtual void onCloseConnect(bool cleanShutdown) = 0;
    // The server reset or refused the connection, or a connection attempt failed.
    virtual void onDisconnect() = 0;
    // A packet arrived.
    virtual void onMsgHandler(const std::shared_ptr<BasePacket>& packet) = 0;
    // The connection has been silent for a whole ping interval (again after each
    // further silent interval, until the server is taken as lost).
    virtual void pingpong() = 0;
};
