/*
 * Wraps zlib for whole buffers in memory. Inflation fills a growing vector in steps and succeeds
 * only if the stream ends within the limit; deflation reserves the worst-case size and trims it
 * afterwards.
 */
#include "BaseCode/Resources/Zlib.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

bool Zlib::inflate(const uint8_t* data, size_t length, size_t initialCapacity, size_t limit,
                   std::vector<uint8_t>& out) {
    out.clear();
    // avail_in is a uInt, so a longer input could not be passed in one piece.
    if (length == 0 || length > UINT_MAX) return false;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(length);
    // One byte beyond the limit tells "exactly the limit" from "more than the limit".
    const size_t cap = limit + 1;
    out.resize(std::clamp<size_t>(initialCapacity, 1, cap));
    size_t produced = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        // A full buffer doubles up to cap. If it is already at cap, the loop ends with rc still
        // Z_OK, which the final test rejects.
        if (produced == out.size()) {
            if (out.size() == cap) break;
            out.resize(std::min(cap, out.size() * 2));
        }
        const size_t room = std::min<size_t>(out.size() - produced, UINT_MAX);
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(room);
        rc = ::inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        // No progress with input exhausted: the stream is truncated.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
        // With input left, Z_BUF_ERROR is not fatal in zlib, so rc is reset to keep the loop
        // going.
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced > limit) {
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

bool Zlib::deflate(const uint8_t* data, size_t length, std::vector<uint8_t>& out) {
    // compress2 reads bound as the capacity and overwrites it with the real size, hence the second
    // resize.
    uLongf bound = compressBound(static_cast<uLong>(length));
    out.resize(bound);
    if (compress2(out.data(), &bound, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(bound);
    return true;
}
