/*
 * Builds each log line from a time stamp, a fixed-width prefix and the caller's printf-style text,
 * then hands it to platform::LogOutput, which also takes the mute and file settings.
 */
#include "BaseCode/Utils/Log.h"

#include "BaseCode/Utils/Utils.h"
#include "Platform/Core/LogOutput.h"

#include <cstdarg>
#include <cstdio>

namespace Log {

void write(const char* path, long line, const char* function, const char* format, ...) {
    if (platform::LogOutput::isMuted()) return;
    va_list args;
    va_start(args, format);
    const std::string message = platform::LogOutput::formatv(format, args);
    va_end(args);

    const std::string stamp = Utils::systime();
    const std::string file = Utils::fileName(path ? path : "");
    const std::string head = stamp + " [INFO] ";
    // Only the prefix is bounded, at 511 characters; the message is appended separately and keeps
    // its length.
    char fields[512];
    std::snprintf(fields, sizeof fields, "%10s:(%ld):%15s(): ", file.c_str(), line, function ? function : "");
    platform::LogOutput::writeLine(head + fields + message);
}

bool setFile(const std::string& path) {
    return platform::LogOutput::setFile(path);
}

void setMuted(bool muted) {
    platform::LogOutput::setMuted(muted);
}

} // namespace Log
