#pragma once
// Cuts the received TCP byte stream into frames by their length fields. A frame split
// over several reads is put together; several frames in one read are all delivered,
// in order. A frame that declares a body longer than PacketFactory::kMaxBodyBytes
// cannot be skipped safely, so the stream is given up (the caller closes the
// connection). At most one partial frame is kept between reads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class FrameAssembler {
public:
    enum class Result { Ok, TooLarge };
    // Receives each complete frame (prefix and body); the bytes are valid during the call.
    using FrameSink = std::function<void(const uint8_t* frame, size_t length)>;

    Result append(const uint8_t* data, size_t length, const FrameSink& sink);
    // Bytes of the partial frame kept for the next read.
    size_t pendingBytes() const { return pending_.size(); }
    void clear() { pending_.clear(); }

private:
    std::vector<uint8_t> pending_;
};
