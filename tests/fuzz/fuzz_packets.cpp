// Received network bytes: frame decoding (analyzeData) and the cutting of the byte
// stream into frames, with the input split into reads of sizes the input chooses.
// Checks that the framing neither loses nor invents bytes.
#include "BaseCode/Network/FrameAssembler.h"
#include "BaseCode/Network/PacketFactory.h"
#include "BaseCode/Utils/Log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PacketFactory::analyzeData(data, size);
    if (size < 2) return 0;

    // The first byte picks the read sizes; the rest is the stream.
    const unsigned pattern = data[0];
    const uint8_t* stream = data + 1;
    const size_t length = size - 1;
    std::vector<uint8_t> framed;
    FrameAssembler assembler;
    size_t pos = 0;
    unsigned step = 0;
    bool tooLarge = false;
    while (pos < length && !tooLarge) {
        const unsigned s = step++;
        const size_t chunk = 1 + ((pattern >> (s % 8)) * 37 + s) % 700;
        const size_t n = chunk < length - pos ? chunk : length - pos;
        tooLarge = assembler.append(stream + pos, n, [&](const uint8_t* frame, size_t frameLength) {
            auto packet = PacketFactory::analyzeData(frame, frameLength);
            if (packet && packet->size() < BasePacket::kHeaderSize) std::abort();
            framed.insert(framed.end(), frame, frame + frameLength);
        }) == FrameAssembler::Result::TooLarge;
        pos += n;
    }
    if (tooLarge) return 0;
    // Whole frames in order, then the partial one kept: together exactly the stream.
    if (framed.size() + assembler.pendingBytes() != length) std::abort();
    if (!framed.empty() && std::memcmp(framed.data(), stream, framed.size()) != 0) std::abort();
    return 0;
}
