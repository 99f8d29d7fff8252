#include "Platform/Audio/SoundData.h"

#include <cstring>

namespace platform {
namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
void putLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// The reason a format chunk (at least 16 bytes) cannot be converted, or empty.
std::string formatProblem(const uint8_t* fmt) {
    const uint16_t channels = le16(fmt + 2);
    const uint32_t rate = le32(fmt + 4);
    const uint16_t blockAlign = le16(fmt + 12);
    const uint16_t bits = le16(fmt + 14);
    // Below 4000 Hz is no sound of a game: SDL would spend seconds converting a few bytes
    // of 1 Hz up to the device's rate.
    if (channels >= 1 && channels <= 8 && rate >= 4000 && rate <= 384000 && blockAlign != 0 && bits != 0 &&
        bits <= 64)
        return {};
    return "the WAV format chunk says " + std::to_string(channels) + " channels, " + std::to_string(rate) +
           " Hz, " + std::to_string(blockAlign) + " bytes a frame, " + std::to_string(bits) +
           " bits a sample";
}

} // namespace

bool prepareSoundData(std::vector<uint8_t>& bytes, std::string& why) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return true;
    bool format = false;
    // Chunks: a four-letter id, a 32-bit size, the data padded to an even length.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint8_t* chunk = bytes.data() + at;
        uint32_t size = le32(chunk + 4);
        const size_t held = bytes.size() - (at + 8);
        // Every format chunk: a decoder may take a later one over the first.
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || held < 16) {
                why = "the WAV format chunk is cut short";
                return false;
            }
            if (std::string problem = formatProblem(chunk + 8); !problem.empty()) {
                why = problem;
                return false;
            }
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && size > held) {
            size = uint32_t(held);
            putLe32(chunk + 4, size);
        }
        at += 8 + size_t(size) + (size & 1);
    }
    if (!format) why = "the WAV file has no format chunk";
    return format;
}

} // namespace platform
