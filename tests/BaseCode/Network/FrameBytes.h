#pragma once
// Received frames written byte by byte for the network tests, independent of the code
// under test (only zlib is used, for compressed bodies).
#include <cstdint>
#include <string>
#include <vector>

namespace frames {

// The 7 header bytes of a packet buffer (little-endian), then the payload.
std::vector<uint8_t> body(int32_t commandId, uint8_t controllerId, uint16_t headerWord,
                          const std::string& payload = {});

// A received frame: flags, length (2 or 4 bytes, little-endian), body. With
// `compressed` the body is zlib-compressed first and the length is the compressed one.
std::vector<uint8_t> frame(const std::vector<uint8_t>& body, bool longLength = false,
                           bool compressed = false);

// A frame with the given flags byte around `content` (taken as it is); the length is
// 4 bytes when flags & 0x08, else 2.
std::vector<uint8_t> raw(uint8_t flags, const std::vector<uint8_t>& content);

std::vector<uint8_t> compress(const std::vector<uint8_t>& data);

std::vector<uint8_t> concat(const std::vector<std::vector<uint8_t>>& parts);

} // namespace frames
