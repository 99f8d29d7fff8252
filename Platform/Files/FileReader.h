#pragma once
// How FileUtils turns a resolved full path into bytes. The default reads the file as
// it is on disk; another reader (for instance one that decrypts resources) can be
// installed with FileUtils::setReader and may call FileReader::readRaw itself.
// Readers are called from any thread and must be thread-safe.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FileReader {
public:
    virtual ~FileReader() = default;
    // Fills `out` with the content of `fullPath`; false when it cannot be read.
    virtual bool read(const std::string& fullPath, std::vector<uint8_t>& out) = 0;

    // The whole file as it is on disk.
    static bool readRaw(const std::string& fullPath, std::vector<uint8_t>& out);
};

} // namespace platform
