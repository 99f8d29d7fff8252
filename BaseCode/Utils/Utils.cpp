#include "Utils/Utils.h"

#include <cstdlib>
#include <ctime>
#include <regex>

std::string Utils::systime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "[%d-%m-%Y %H-%M-%S]", &local);
    return buf;
}

std::string Utils::fileName(const std::string& path) {
    const auto pos = path.rfind('\\');
    if (pos == std::string::npos) return {};
    return path.substr(pos + 1);
}
