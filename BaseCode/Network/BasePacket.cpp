/*
 * Writes and reads the packet header; both methods must keep the same field order and widths, 4 +
 * 1 + 2 bytes.
 */
#include "BaseCode/Network/BasePacket.h"

void BasePacket::packHeader() {
    putInt(static_cast<uint32_t>(commandId_));
    put(controllerId_);
    putShort(headerWord_);
}

void BasePacket::unpackHeader() {
    commandId_ = static_cast<int32_t>(getInt());
    controllerId_ = get();
    headerWord_ = getShort();
}
