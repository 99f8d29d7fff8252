/*
 * Passes a message's id and payload on to the controller function or the layer manager.
 */
#include "BaseCode/BaseMessage/GameMessage.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/Message.h"
#include "BaseCode/Common/BaseHandles.h"

void GameMessage::doMessage(const std::shared_ptr<Message>& message) {
    if (!message) return;
    const int32_t id = message->getMsgId();
    // 999 goes to the controller, 1000 to the screen; a message whose receiver is not set is
    // dropped.
    if (id < 1000) {
        if (toController_) toController_(id, message->getData());
    } else if (g_layerMgr) {
        g_layerMgr->updateByAction(id, message->getData());
    }
}

void GameMessage::onNotify(const Notice& notice) {
    if (const auto* message = std::get_if<std::shared_ptr<Message>>(&notice)) doMessage(*message);
}
