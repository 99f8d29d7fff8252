/*
 * Keeps one process-wide map from engine name to driver factory, filled by registrations that run
 * during static initialization and read when a driver is made or listed.
 */
#include "tools/quorlin-tool/UciDriver.h"

#include <map>

namespace tool {

static std::map<std::string, UciDriverFactory>& drivers() {
    static std::map<std::string, UciDriverFactory> all;
    return all;
}

bool registerUciDriver(const char* engine, UciDriverFactory factory) {
    // A second registration under the same name replaces the first.
    drivers()[engine] = std::move(factory);
    return true;
}

std::unique_ptr<UciDriver> makeUciDriver(const std::string& engine) {
    auto it = drivers().find(engine);
    if (it == drivers().end()) return nullptr;
    return it->second();
}

std::vector<std::string> uciDriverNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : drivers())
        names.push_back(name);
    return names;
}

} // namespace tool
