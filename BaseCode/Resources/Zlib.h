#pragma once
// zlib streams (RFC 1950) in memory, with a hard limit on what inflation may produce,
// so that a small hostile input cannot claim an unbounded amount of memory.
#include <cstddef>
#include <cstdint>
#include <vector>

class Zlib {
public:
    // Inflates one zlib stream into `out`. The output starts with `initialCapacity`
    // bytes and grows as needed, but never past `limit`. Returns false, with `out`
    // empty, when the stream is malformed or truncated or would inflate to more than
    // `limit` bytes. Bytes after the end of the stream are ignored.
    static bool inflate(const uint8_t* data, size_t length, size_t initialCapacity, size_t limit,
                        std::vector<uint8_t>& out);

    // Compresses `length` bytes into one zlib stream (best compression).
    static bool deflate(const uint8_t* data, size_t length, std::vector<uint8_t>& out);
};
