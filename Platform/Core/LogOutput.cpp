/*
 * Sends finished log lines to one shared stream, standard error until a file is chosen. The mutex
 * guards both the choice of stream and the writing, so lines from several threads do not mix,
 * while the mute flag is atomic and read without the lock. Diagnostics are formatted first and
 * then pass through the same line writer.
 */
#include "Platform/Core/LogOutput.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace platform::LogOutput {

namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
std::atomic<bool> g_muted{false};
} // namespace

void writeLine(const std::string& line) {
    if (isMuted()) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    FILE* out = g_file ? g_file : stderr;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

bool setFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (path.empty()) {
        if (g_file) std::fclose(g_file);
        g_file = nullptr;
        return true;
    }
    // The new file is opened before the old one is closed, so a failure leaves the current output
    // working.
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    if (g_file) std::fclose(g_file);
    g_file = f;
    return true;
}

void setMuted(bool muted) {
    g_muted.store(muted, std::memory_order_relaxed);
}

bool isMuted() {
    return g_muted.load(std::memory_order_relaxed);
}

std::string formatv(const char* format, va_list args) {
    va_list copy;
    // Measuring the length uses up an argument list, so the first pass works on a copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::vector<char> text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), static_cast<size_t>(n));
}

void write(const char* path, long line, const char* function, const char* format, ...) {
    if (isMuted()) return;
    va_list args;
    va_start(args, format);
    const std::string message = formatv(format, args);
    va_end(args);
    const std::string source(path ? path : "");
    // Without a separator, npos + 1 wraps to 0 and the whole path is kept; "a/b/C.cpp" gives
    // "C.cpp".
    const std::string file = source.substr(source.find_last_of("/\\") + 1);
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "[%d-%m-%Y %H-%M-%S]", &local);
    const std::string head = std::string(stamp) + " [INFO] ";
    char tail[512];
    std::snprintf(tail, sizeof tail, "%10s:(%ld):%15s(): ", file.c_str(), line, function ? function : "");
    writeLine(head + tail + message);
}

} // namespace platform::LogOutput
