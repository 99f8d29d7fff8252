/*
 * Builds the frames the client sends and decodes those it receives, two layouts that differ in
 * byte order and in what the length counts. It keeps no state, and reports a bad packet or frame
 * by an empty or null result. declaredLength() also serves FrameAssembler, so cutting the stream
 * and decoding a frame agree on its size.
 */
#include "BaseCode/Network/PacketFactory.h"

#include "BaseCode/Resources/Zlib.h"
#include "BaseCode/Utils/Log.h"

#include <cstring>

uint8_t PacketFactory::genHeader(bool bigLength, bool compressed) {
    uint8_t flags = kBaseFlags;
    if (bigLength) flags |= kFlagLongLength;
    if (compressed) flags |= kFlagCompressed;
    return flags;
}

std::vector<uint8_t> PacketFactory::packPacket(const BasePacket& packet) {
    const size_t n = packet.size();
    if (n > kMaxSentBytes) {
        QLOG("packet %d too large to send: %zu bytes", packet.getCommandId(), n);
        return {};
    }
    // The length counts the controller byte, the two command bytes and the buffer, but not the
    // flags or itself. For n = 300 it is 303, sent as 0x01 0x2F, in a frame of 306 bytes.
    const uint16_t length = static_cast<uint16_t>(n + 3);
    const uint16_t command = static_cast<uint16_t>(static_cast<uint32_t>(packet.getCommandId()) & 0xFFFF);
    std::vector<uint8_t> frame;
    frame.reserve(6 + n);
    frame.push_back(genHeader(false, false));
    frame.push_back(static_cast<uint8_t>(length >> 8));
    frame.push_back(static_cast<uint8_t>(length & 0xFF));
    frame.push_back(packet.getControllerId());
    frame.push_back(static_cast<uint8_t>(command >> 8));
    frame.push_back(static_cast<uint8_t>(command & 0xFF));
    frame.insert(frame.end(), packet.data(), packet.data() + n);
    return frame;
}

uint32_t PacketFactory::declaredLength(const uint8_t* bytes) {
    if (bytes[0] & kFlagLongLength) {
        uint32_t length;
        // Copied bytewise because the field starts at offset 1 and may be unaligned.
        std::memcpy(&length, bytes + 1, sizeof length);
        return length;
    }
    uint16_t length;
    std::memcpy(&length, bytes + 1, sizeof length);
    return length;
}

std::shared_ptr<BasePacket> PacketFactory::analyzeData(const uint8_t* bytes, size_t length) {
    // The empty case comes first, as bytes[0] is read next. Passing this test also keeps length -
    // prefix below from wrapping around.
    if (length == 0 || length < prefixSize(bytes[0])) {
        QLOG("frame of %zu bytes is truncated", length);
        return nullptr;
    }
    const uint8_t flags = bytes[0];
    const size_t prefix = prefixSize(flags);
    const size_t body = declaredLength(bytes);
    if (body > kMaxBodyBytes) {
        QLOG("frame declares %zu bytes, more than the limit of %zu", body, kMaxBodyBytes);
        return nullptr;
    }
    if (length - prefix < body) {
        QLOG("frame is truncated: %zu of %zu body bytes", length - prefix, body);
        return nullptr;
    }
    const uint8_t* start = bytes + prefix;
    size_t bodySize = body;
    std::vector<uint8_t> inflated;
    if (flags & kFlagCompressed) {
        if (!Zlib::inflate(start, body, kInflateInitialBytes, kMaxBodyBytes, inflated)) {
            QLOG("compressed frame of %zu bytes does not inflate within %zu bytes", body, kMaxBodyBytes);
            return nullptr;
        }
        start = inflated.data();
        bodySize = inflated.size();
    }
    // Tested after inflation, so it covers both plain and compressed bodies before unpackHeader()
    // reads the header.
    if (bodySize < BasePacket::kHeaderSize) {
        QLOG("frame body of %zu bytes is shorter than a packet header", bodySize);
        return nullptr;
    }
    auto packet = std::make_shared<BasePacket>(start, bodySize);
    packet->unpackHeader();
    return packet;
}
