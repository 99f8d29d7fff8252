#include "Platform/Files/FileReader.h"

#include <cstdio>

namespace platform {

bool FileReader::readRaw(const std::string& fullPath, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    bool ok = true;
    uint8_t buf[1 << 14];
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

} // namespace platform
