#pragma once
// The game's log lines, written through the engine's log output
// (Platform/Core/LogOutput.h). Every line has the form
//   "<systime> [INFO] <file>:(<line>):<function>(): <message>"
// (printf format "%s [INFO] %10s:(%ld):%15s(): %s"). Lines go to standard error
// unless a log file has been chosen with Log::setFile.
#include <string>

namespace Log {

// Writes one formatted line. `path` is a source path; only the part after its last
// slash or backslash is shown (see Utils::fileName).
void write(const char* path, long line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Sends the following lines to `path` (appended); an empty path returns to standard error.
// Returns false, and keeps the current output, when the file cannot be opened.
bool setFile(const std::string& path);

// Turns the output off (true) or on again; the tests and tools use it to keep quiet.
void setMuted(bool muted);

} // namespace Log

#define QLOG(...) ::Log::write(__FILE__, __LINE__, __func__, __VA_ARGS__)
