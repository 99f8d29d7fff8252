#include "BaseCode/Utils/Log.h"

#include "BaseCode/Utils/Utils.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {
std::mutex g_logMutex;
FILE* g_logFile = nullptr;
std::atomic<bool> g_muted{false};
} // namespace

namespace Log {

void write(const char* path, long line, const char* function, const char* format, ...) {
    if (g_muted.load(std::memory_order_relaxed)) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> message(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(message.data(), message.size(), format, args);
    va_end(args);

    const std::string stamp = Utils::systime();
    const std::string file = Utils::fileName(path ? path : "");
    std::lock_guard<std::mutex> lock(g_logMutex);
    FILE* out = g_logFile ? g_logFile : stderr;
    std::fprintf(out, "%s [INFO] %10s:(%ld):%15s(): %s\n", stamp.c_str(), file.c_str(), line,
                 function ? function : "", message.data());
    std::fflush(out);
}

bool setFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (path.empty()) {
        if (g_logFile) std::fclose(g_logFile);
        g_logFile = nullptr;
        return true;
    }
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = f;
    return true;
}

void setMuted(bool muted) { g_muted.store(muted, std::memory_order_relaxed); }

} // namespace Log
