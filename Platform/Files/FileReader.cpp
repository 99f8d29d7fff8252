/*
 * Reads a whole file into memory in chunks of 16 KiB, refusing it once it passes kMaxFileSize.
 */
#include "Platform/Files/FileReader.h"

#include "Platform/Core/LogOutput.h"

#include <cerrno>
#include <cstdio>

namespace platform {

bool FileReader::readRaw(const std::string& fullPath, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    int error = 0;
    uint8_t buf[1 << 14];
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        // Tested before the insert, so `out` never grows past the limit: 4096 full chunks make
        // exactly 64 MiB and pass, one byte more fails.
        if (out.size() + n > kMaxFileSize) {
            PLOG("%s is larger than %zu bytes; not read", fullPath.c_str(), kMaxFileSize);
            error = EFBIG;
            break;
        }
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf) {
            if (std::ferror(f)) error = errno != 0 ? errno : EIO;
            break;
        }
    }
    std::fclose(f);
    if (error == 0) return true;
    out.clear();
    out.shrink_to_fit();
    // Set last, because fclose may change errno.
    errno = error;
    return false;
}

} // namespace platform
