#pragma once
// How FileUtils turns a resolved full path into bytes. The default reads the file as
// it is on disk; another reader (for instance one that decrypts resources) can be
// installed with FileUtils::setReader and may call FileReader::readRaw itself.
// Readers are called from any thread and must be thread-safe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FileReader {
public:
    virtual ~FileReader() = default;
    // Fills `out` with the content of `fullPath`; false when it cannot be read.
    virtual bool read(const std::string& fullPath, std::vector<uint8_t>& out) = 0;

    // No file the game reads comes near this; anything larger (or endless, like a
    // device) is refused rather than read into memory.
    static constexpr size_t kMaxFileSize = size_t{64} << 20;

    // The whole file as it is on disk. On failure `out` is empty and errno tells why
    // (ENOENT when there is no such file, EFBIG when it is above kMaxFileSize).
    static bool readRaw(const std::string& fullPath, std::vector<uint8_t>& out);
};

} // namespace platform
