/*
 * Implements the bulk operations and log dumps of the byte array. Appending always extends the
 * vector, so its size doubles as the write position, while the read position is a separate counter
 * that may run past the end. Bounds checks go through fits().
 */
#include "BaseCode/Network/ByteBuffer.h"

#include "BaseCode/Utils/Log.h"

#include <algorithm>
#include <cstdio>

ByteBuffer::ByteBuffer(size_t reserveBytes) {
    bytes_.reserve(reserveBytes);
}

ByteBuffer::ByteBuffer(const uint8_t* data, size_t length) {
    putBytes(data, length);
}

void ByteBuffer::clear() {
    bytes_.clear();
    rpos_ = 0;
}

void ByteBuffer::resize(size_t n) {
    bytes_.resize(n, 0);
    // Shrinking from 10 bytes to 4 with the read position at 7 moves that position to 4.
    rpos_ = std::min(rpos_, n);
}

std::unique_ptr<ByteBuffer> ByteBuffer::clone() const {
    // The copy includes the read position and the name, not just the bytes.
    return std::make_unique<ByteBuffer>(*this);
}

bool ByteBuffer::equals(const ByteBuffer& other) const {
    return bytes_ == other.bytes_;
}

void ByteBuffer::replace(uint8_t key, uint8_t rep, size_t start, bool firstOnly) {
    for (size_t i = start; i < bytes_.size(); ++i) {
        if (bytes_[i] != key) continue;
        bytes_[i] = rep;
        if (firstOnly) return;
    }
}

void ByteBuffer::putBytes(const uint8_t* data, size_t length) {
    // An empty range returns before data is used, so a null pointer is fine with length 0.
    if (length == 0) return;
    bytes_.insert(bytes_.end(), data, data + length);
}

void ByteBuffer::putBytes(size_t index, const uint8_t* data, size_t length) {
    if (length == 0 || !fits(index, length)) return;
    std::memcpy(bytes_.data() + index, data, length);
}

bool ByteBuffer::getBytes(uint8_t* out, size_t length) {
    const bool ok = fits(rpos_, length);
    if (ok && length > 0) std::memcpy(out, bytes_.data() + rpos_, length);
    // The position advances even on failure: with 10 bytes, position 8 and length 4, nothing is
    // copied and it becomes 12, so later reads fail too until it is set back.
    rpos_ += length;
    return ok;
}

void ByteBuffer::printHex() const {
    std::string text;
    // Room for two hex digits, a space and the terminating zero.
    char cell[4];
    for (uint8_t b : bytes_) {
        std::snprintf(cell, sizeof cell, "%02X ", b);
        text += cell;
    }
    QLOG("ByteBuffer %s (%zu bytes) hex: %s", name_.c_str(), bytes_.size(), text.c_str());
}

void ByteBuffer::printAscii() const {
    std::string text;
    for (uint8_t b : bytes_)
        text += (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '.';
    QLOG("ByteBuffer %s (%zu bytes) ascii: %s", name_.c_str(), bytes_.size(), text.c_str());
}

void ByteBuffer::printAH() const {
    printHex();
    printAscii();
}

void ByteBuffer::printPosition() const {
    QLOG("ByteBuffer %s size: %zu, read position: %zu, write position: %zu", name_.c_str(), bytes_.size(),
         rpos_, bytes_.size());
}
