// The game's packet listener: every packet the network client hands on is logged with
// its controller and command ids; an empty packet is ignored.
#include "Classes/Engine/Network/GameMsgHandler.h"
#include "BaseCode/Network/BasePacket.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

TEST(GameMsgHandler, LogsEachPacketWithItsIds) {
    LogCapture log;
    GameMsgHandler handler;
    auto packet = std::make_shared<BasePacket>();
    packet->setControllerId(17);
    packet->setCommandId(4242);
    handler.onMsgHandler(packet);
    handler.onMsgHandler(nullptr);
    EXPECT_TRUE(log.contains("onMsgHandler 17 - 4242")) << log.text();
    EXPECT_EQ(log.text().find("onMsgHandler", log.text().find("onMsgHandler 17 - 4242") + 1),
              std::string::npos);
}
