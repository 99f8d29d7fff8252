#pragma once
// The game's packet listener: it only logs what arrives, as a summary at most once a
// second (a server flooding the client must not flood the log): the ids of the packet
// that ends a quiet second, with the number of packets taken since the last line. What
// is left unlogged when the connection ends is summed up then.
#include "BaseCode/Network/PacketListener.h"

#include <chrono>
#include <cstdint>
#include <functional>

class GameMsgHandler : public PacketListener {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kLogInterval{1};

    // `clock` gives the time (the steady clock by default; tests drive their own).
    explicit GameMsgHandler(Clock clock = &std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

    void onCloseConnect(bool) override { logUnlogged(); }
    void onDisconnect() override { logUnlogged(); }
    void onMsgHandler(const std::shared_ptr<BasePacket>& packet) override;
    void pingpong() override {}

private:
    void logUnlogged();

    Clock clock_;
    std::chrono::steady_clock::time_point lastLine_{};
    bool logged_ = false;
    int64_t unlogged_ = 0;
};
