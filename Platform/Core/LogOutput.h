#pragma once
// The engine's log output: whole lines to standard error, or to a file once one is
// chosen, one writer at a time, from any thread. The game formats its own lines
// (BaseCode/Utils/Log.h) and writes them here; the platform's own diagnostics use PLOG,
// which lays its lines out the same way.
#include <cstdarg>
#include <string>

namespace platform::LogOutput {

// Writes `line` and a newline, unless the output is muted.
void writeLine(const std::string& line);

// Sends the following lines to `path` (appended); an empty path returns to standard error.
// Returns false, and keeps the current output, when the file cannot be opened.
bool setFile(const std::string& path);

// Turns the output off (true) or on again; the tests and tools use it to keep quiet.
void setMuted(bool muted);
bool isMuted();

// printf-style formatting into a string.
std::string formatv(const char* format, va_list args);

// One platform diagnostic: "<local time> [INFO] <file>:(<line>):<function>(): <message>".
void write(const char* path, long line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

} // namespace platform::LogOutput

#define PLOG(...) ::platform::LogOutput::write(__FILE__, __LINE__, __func__, __VA_ARGS__)
