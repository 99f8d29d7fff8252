#pragma once
// Wire frames of the game server.
//
// Sent by the client (packPacket), for a packet whose buffer holds N bytes:
//   0x90 | N + 3 (16 bits, big-endian) | controllerId | low 16 bits of commandId
//   (big-endian) | the N bytes (the 7 header bytes, then the payload).
// Received by the client (analyzeData):
//   flags | body length L (16 bits, or 32 bits when flags & 0x08; host byte order) |
//   L body bytes, a zlib stream when flags & 0x20. The (inflated) body is a packet
//   buffer: the 7 header bytes, then the payload.
#include "BaseCode/Network/BasePacket.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PacketFactory {
public:
    static constexpr uint8_t kBaseFlags = 0x90;
    static constexpr uint8_t kFlagLongLength = 0x08;
    static constexpr uint8_t kFlagCompressed = 0x20;
    // Largest body length a received frame may declare, and largest inflated body.
    static constexpr size_t kMaxBodyBytes = size_t(1) << 20;
    // Output size an inflation starts with.
    static constexpr size_t kInflateInitialBytes = 20480;
    // Largest packet buffer a sent frame can carry (its length field is 16 bits).
    static constexpr size_t kMaxSentBytes = 0xFFFF - 3;

    // The flags byte of a frame.
    static uint8_t genHeader(bool bigLength, bool compressed);

    // The wire frame of `packet`; empty (with a log line) when its buffer is larger
    // than kMaxSentBytes.
    static std::vector<uint8_t> packPacket(const BasePacket& packet);

    // Decodes the received frame at the start of `bytes` (bytes after it are not
    // looked at). Null, with a log line, when the frame is truncated, declares more
    // than kMaxBodyBytes, does not inflate within kMaxBodyBytes, or its body is
    // shorter than the packet header.
    static std::shared_ptr<BasePacket> analyzeData(const uint8_t* bytes, size_t length);

    // Length of the frame's flags and length fields (3 or 5) for a flags byte.
    static size_t prefixSize(uint8_t flags) { return (flags & kFlagLongLength) ? 5 : 3; }
    // The body length declared by a frame whose first prefixSize(bytes[0]) bytes are given.
    static uint32_t declaredLength(const uint8_t* bytes);
};
