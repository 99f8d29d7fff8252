/*
 * Logs the controller and command ids of an incoming packet; a null packet is ignored.
 */
#include "Classes/Engine/Network/GameMsgHandler.h"

#include "BaseCode/Network/BasePacket.h"
#include "BaseCode/Utils/Log.h"

void GameMsgHandler::onMsgHandler(const std::shared_ptr<BasePacket>& packet) {
    if (!packet) return;
    QLOG("onMsgHandler %d - %d", packet->getControllerId(), packet->getCommandId());
}
