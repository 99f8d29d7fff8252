#pragma once
// A growable byte array with a write position and a read position, the storage of
// every network packet.
//
// put… appends at the write position (growing the array); get… reads at the read
// position and advances it. Positional variants write or read at an index without
// moving either position; a positional write happens only when the value fits inside
// the bytes written so far. Multi-byte values are kept in the host's byte order.
// Reading past the end yields 0 (and no bytes for a byte range) and still advances
// the read position, so a short buffer never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class ByteBuffer {
public:
    explicit ByteBuffer(size_t reserveBytes = 0);
    ByteBuffer(const uint8_t* data, size_t length);

    // Bytes written; the write position is always at the end of them.
    size_t size() const { return bytes_.size(); }
    size_t bytesRemaining() const { return rpos_ < size() ? size() - rpos_ : 0; }
    // Both positions back to 0; the storage is kept for reuse.
    void clear();
    // Sets the number of bytes written to `n` (new bytes are 0); positions are clamped.
    void resize(size_t n);
    std::unique_ptr<ByteBuffer> clone() const;
    // Same bytes written (positions and name are not compared).
    bool equals(const ByteBuffer& other) const;
    // Replaces the byte `key` by `rep` from index `start` on: only the first one, or all.
    void replace(uint8_t key, uint8_t rep, size_t start = 0, bool firstOnly = false);

    const uint8_t* data() const { return bytes_.data(); }
    size_t getReadPos() const { return rpos_; }
    size_t getWritePos() const { return bytes_.size(); }
    void setReadPos(size_t pos) { rpos_ = pos; }

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    void put(uint8_t value) { append(value); }
    void put(size_t index, uint8_t value) { insertAt(index, value); }
    void putChar(char value) { append(value); }
    void putChar(size_t index, char value) { insertAt(index, value); }
    void putShort(uint16_t value) { append(value); }
    void putShort(size_t index, uint16_t value) { insertAt(index, value); }
    void putInt(uint32_t value) { append(value); }
    void putInt(size_t index, uint32_t value) { insertAt(index, value); }
    void putLong(uint64_t value) { append(value); }
    void putLong(size_t index, uint64_t value) { insertAt(index, value); }
    void putFloat(float value) { append(value); }
    void putFloat(size_t index, float value) { insertAt(index, value); }
    void putDouble(double value) { append(value); }
    void putDouble(size_t index, double value) { insertAt(index, value); }
    void putBytes(const uint8_t* data, size_t length);
    void putBytes(size_t index, const uint8_t* data, size_t length);

    uint8_t get() { return read<uint8_t>(); }
    uint8_t get(size_t index) const { return readAt<uint8_t>(index); }
    char getChar() { return read<char>(); }
    char getChar(size_t index) const { return readAt<char>(index); }
    uint16_t getShort() { return read<uint16_t>(); }
    uint16_t getShort(size_t index) const { return readAt<uint16_t>(index); }
    uint32_t getInt() { return read<uint32_t>(); }
    uint32_t getInt(size_t index) const { return readAt<uint32_t>(index); }
    uint64_t getLong() { return read<uint64_t>(); }
    uint64_t getLong(size_t index) const { return readAt<uint64_t>(index); }
    float getFloat() { return read<float>(); }
    float getFloat(size_t index) const { return readAt<float>(index); }
    double getDouble() { return read<double>(); }
    double getDouble(size_t index) const { return readAt<double>(index); }
    // Copies `length` bytes to `out` and advances; false (and `out` untouched) when
    // fewer than `length` bytes remain.
    bool getBytes(uint8_t* out, size_t length);

    // Debugging dumps to the log.
    void printHex() const;
    void printAscii() const;
    void printAH() const;
    void printPosition() const;

private:
    template <typename T> void append(T value);
    template <typename T> void insertAt(size_t index, T value);
    template <typename T> T read();
    template <typename T> T readAt(size_t index) const;
    bool fits(size_t index, size_t length) const { return index <= size() && length <= size() - index; }

    std::vector<uint8_t> bytes_;
    size_t rpos_ = 0;
    std::string name_;
};

template <typename T> inline void ByteBuffer::append(T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
}

template <typename T> inline void ByteBuffer::insertAt(size_t index, T value) {
    if (!fits(index, sizeof(T))) return;
    std::memcpy(bytes_.data() + index, &value, sizeof(T));
}

template <typename T> inline T ByteBuffer::read() {
    const T value = readAt<T>(rpos_);
    rpos_ += sizeof(T);
    return value;
}

template <typename T> inline T ByteBuffer::readAt(size_t index) const {
    T value{};
    if (fits(index, sizeof(T))) std::memcpy(&value, bytes_.data() + index, sizeof(T));
    return value;
}
