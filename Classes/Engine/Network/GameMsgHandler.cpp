/*
 * Counts arriving packets and turns the count into spaced log lines, with logUnlogged writing out
 * the remainder.
 */
#include "Classes/Engine/Network/GameMsgHandler.h"

#include "BaseCode/Network/BasePacket.h"
#include "BaseCode/Utils/Log.h"

void GameMsgHandler::onMsgHandler(const std::shared_ptr<BasePacket>& packet) {
    if (!packet) return;
    ++unlogged_;
    const auto now = clock_();
    // The first packet is logged at once, whatever lastLine_ holds, because logged_ is still
    // false.
    if (logged_ && now - lastLine_ < kLogInterval) return;
    QLOG("onMsgHandler %d - %d, %lld packets since the last line", packet->getControllerId(),
         packet->getCommandId(), static_cast<long long>(unlogged_));
    logged_ = true;
    lastLine_ = now;
    unlogged_ = 0;
}

void GameMsgHandler::logUnlogged() {
    if (unlogged_ == 0) return;
    QLOG("onMsgHandler: %lld packets since the last line", static_cast<long long>(unlogged_));
    unlogged_ = 0;
}
