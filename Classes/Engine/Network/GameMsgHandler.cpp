#include "Engine/Network/GameMsgHandler.h"

#include "Network/BasePacket.h"
#include "Utils/Log.h"

void GameMsgHandler::onMsgHandler(const std::shared_ptr<BasePacket>& packet) {
    if (!packet) return;
    QLOG("onMsgHandler %d - %d", packet->getControllerId(), packet->getCommandId());
}
