#pragma once
// Helpers of the fuzz targets: the input as text, and a scratch file for readers that
// take a path.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process in memory (/dev/shm, where flushing to disk costs nothing)
// or else under the temporary folder.
inline const std::string& scratchFolder() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
        std::string pattern = base + "/quorlin-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) return new std::string("/tmp");
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return new std::string(pattern);
    }();
    return *folder;
}

// Writes the input to `name` in the scratch folder and returns its path.
inline std::string writeScratch(const char* name, const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// Stops the run when a property of the reader does not hold.
inline void require(bool holds) {
    if (!holds) std::abort();
}

} // namespace fuzz
