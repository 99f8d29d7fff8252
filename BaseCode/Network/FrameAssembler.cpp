#include "BaseCode/Network/FrameAssembler.h"

#include "BaseCode/Network/PacketFactory.h"

#include <algorithm>

namespace {

// How many bytes the frame starting at `bytes` needs for the next step: its prefix
// while fewer bytes are known, then its whole length. False when it is too large.
bool required(const uint8_t* bytes, size_t available, size_t& need) {
    const size_t prefix = PacketFactory::prefixSize(bytes[0]);
    if (available < prefix) {
        need = prefix;
        return true;
    }
    const size_t body = PacketFactory::declaredLength(bytes);
    if (body > PacketFactory::kMaxBodyBytes) return false;
    need = prefix + body;
    return true;
}

} // namespace

FrameAssembler::Result FrameAssembler::append(const uint8_t* data, size_t length, const FrameSink& sink) {
    size_t pos = 0;
    // Complete the partial frame of earlier reads first.
    while (!pending_.empty()) {
        size_t need = 0;
        if (!required(pending_.data(), pending_.size(), need)) {
            pending_.clear();
            return Result::TooLarge;
        }
        if (pending_.size() >= need) {
            sink(pending_.data(), pending_.size());
            pending_.clear();
            break;
        }
        if (pos == length) return Result::Ok;
        const size_t take = std::min(need - pending_.size(), length - pos);
        pending_.reserve(need);
        pending_.insert(pending_.end(), data + pos, data + pos + take);
        pos += take;
    }
    // Then every frame that lies whole in this read, straight from its bytes.
    while (pos < length) {
        size_t need = 0;
        if (!required(data + pos, length - pos, need)) return Result::TooLarge;
        if (length - pos < need) {
            pending_.reserve(need);
            pending_.assign(data + pos, data + length);
            return Result::Ok;
        }
        sink(data + pos, need);
        pos += need;
    }
    return Result::Ok;
}
