#pragma once
// A network packet: its bytes (the ByteBuffer it is) and the three header fields.
// packHeader()/unpackHeader() write and read the fields as the first 7 bytes of a
// packet buffer: commandId (int32), controllerId (8 bits), headerWord (16 bits), in
// host byte order. Derived packets write their payload in packData() and read it back
// in unpackData().
#include "BaseCode/Network/ByteBuffer.h"

#include <cstdint>

class BasePacket : public ByteBuffer {
public:
    // Bytes packHeader() writes.
    static constexpr size_t kHeaderSize = 7;

    BasePacket() = default;
    BasePacket(const uint8_t* data, size_t length) : ByteBuffer(data, length) {}
    virtual ~BasePacket() = default;
    BasePacket(const BasePacket&) = default;
    BasePacket& operator=(const BasePacket&) = default;
    BasePacket(BasePacket&&) = default;
    BasePacket& operator=(BasePacket&&) = default;

    virtual bool packData() { return true; }
    virtual bool unpackData() { return true; }

    void packHeader();
    void unpackHeader();

    int32_t getCommandId() const { return commandId_; }
    void setCommandId(int32_t id) { commandId_ = id; }
    uint8_t getControllerId() const { return controllerId_; }
    void setControllerId(uint8_t id) { controllerId_ = id; }
    uint16_t getHeaderWord() const { return headerWord_; }
    void setHeaderWord(uint16_t word) { headerWord_ = word; }

private:
    int32_t commandId_ = 0;
    uint8_t controllerId_ = 1;
    uint16_t headerWord_ = 0;
};
