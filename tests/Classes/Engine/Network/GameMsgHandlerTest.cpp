// The game's packet listener: what arrives is logged as a summary at most once a second,
// with the ids of the packet that opens the line and the count since the last line; an
// empty packet is ignored; the end of the connection sums up what is left.
#include "Classes/Engine/Network/GameMsgHandler.h"
#include "BaseCode/Network/BasePacket.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

std::shared_ptr<BasePacket> packetOf(int controller, int command) {
    auto packet = std::make_shared<BasePacket>();
    packet->setControllerId(controller);
    packet->setCommandId(command);
    return packet;
}

size_t linesOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(GameMsgHandler, AFloodIsLoggedOnceASecondWithItsCount) {
    LogCapture log;
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    GameMsgHandler handler([&] { return now; });
    handler.onMsgHandler(packetOf(17, 4242));
    EXPECT_TRUE(log.contains("onMsgHandler 17 - 4242, 1 packets since the last line")) << log.text();
    handler.onMsgHandler(nullptr);
    // 10 000 packets within 0.9 s: no line.
    for (int i = 0; i < 10000; ++i) {
        now += std::chrono::microseconds(90);
        handler.onMsgHandler(packetOf(1, i));
    }
    EXPECT_EQ(linesOf(log.text(), "packets since the last line"), 1u) << log.text();
    // The first packet a second after the last line opens the next one, with the count.
    now += std::chrono::milliseconds(100);
    handler.onMsgHandler(packetOf(2, 7));
    EXPECT_TRUE(log.contains("onMsgHandler 2 - 7, 10001 packets since the last line")) << log.text();
    // A 10 s flood of 1000 packets a second: about ten lines, not ten thousand.
    for (int i = 0; i < 10000; ++i) {
        now += std::chrono::milliseconds(1);
        handler.onMsgHandler(packetOf(3, i));
    }
    EXPECT_LE(linesOf(log.text(), "packets since the last line"), 13u);
    EXPECT_GE(linesOf(log.text(), "packets since the last line"), 11u);
    const size_t beforeEnd = linesOf(log.text(), "packets since the last line");
    // The end of the connection sums up what is left, once.
    now += std::chrono::milliseconds(1);
    handler.onMsgHandler(packetOf(4, 1));
    handler.onDisconnect();
    handler.onCloseConnect(false);
    EXPECT_EQ(linesOf(log.text(), "onMsgHandler: 1 packets since the last line"), 1u) << log.text();
    EXPECT_EQ(linesOf(log.text(), "packets since the last line"), beforeEnd + 1);
}
