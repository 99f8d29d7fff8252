#pragma once
// Writing a file whole, so that a crash at any moment leaves either the old file or the
// new one: the data goes to "<path>.tmp", is flushed to disk and renamed over `path`, and
// the folder is flushed after. The settings store and the game records write this way.
#include <cstddef>
#include <string>

namespace platform {

// False, with a log line and no temporary file left, when any step failed.
bool writeWhole(const std::string& path, const char* data, size_t size);

} // namespace platform
