/*
 * Builds the byte sequences that the network tests send or feed in. A body is made first, then
 * wrapped by frame(), which picks the flags and may compress, and raw() writes the length and
 * content; concat() joins frames into one stream.
 */
#include "tests/BaseCode/Network/FrameBytes.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace frames {

std::vector<uint8_t> body(int32_t commandId, uint8_t controllerId, uint16_t headerWord,
                          const std::string& payload) {
    // Unsigned, so that the shifts take a negative id apart by its bit pattern.
    const uint32_t c = static_cast<uint32_t>(commandId);
    const uint8_t header[] = {uint8_t(c),   uint8_t(c >> 8),     uint8_t(c >> 16),        uint8_t(c >> 24),
                              controllerId, uint8_t(headerWord), uint8_t(headerWord >> 8)};
    std::vector<uint8_t> b(sizeof header + payload.size());
    std::copy(header, header + sizeof header, b.begin());
    std::copy(payload.begin(), payload.end(), b.begin() + sizeof header);
    return b;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& data) {
    // The worst-case size goes in; compress2 replaces n with the real size, to which the output is
    // then cut.
    uLongf n = compressBound(data.size());
    std::vector<uint8_t> out(n);
    if (compress2(out.data(), &n, data.data(), data.size(), 6) != Z_OK) throw std::runtime_error("compress2");
    out.resize(n);
    return out;
}

std::vector<uint8_t> raw(uint8_t flags, const std::vector<uint8_t>& content) {
    // Without the 0x08 flag only the low 16 bits are written, so such content must stay within
    // 65535 bytes.
    const uint32_t n = static_cast<uint32_t>(content.size());
    std::vector<uint8_t> f = {flags, uint8_t(n), uint8_t(n >> 8)};
    if (flags & 0x08) {
        f.push_back(uint8_t(n >> 16));
        f.push_back(uint8_t(n >> 24));
    }
    f.insert(f.end(), content.begin(), content.end());
    return f;
}

std::vector<uint8_t> frame(const std::vector<uint8_t>& bodyBytes, bool longLength, bool compressed) {
    // Gives 0x90 plain, 0x98 with a long length, 0xB0 compressed and 0xB8 for both.
    return raw(uint8_t(0x90 | (longLength ? 0x08 : 0) | (compressed ? 0x20 : 0)),
               compressed ? compress(bodyBytes) : bodyBytes);
}

std::vector<uint8_t> concat(const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace frames
