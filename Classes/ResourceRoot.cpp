/*
 * Derives two resource folders from the program's path and picks the first that holds the product
 * folder, trying the one beside the program first.
 */
#include "Classes/ResourceRoot.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace resourceroot {

std::vector<std::string> candidates(const std::string& programPath) {
    const fs::path dir = fs::path(programPath).parent_path();
    return {(dir / "Resources").lexically_normal().string(),
            (dir / QUORLIN_INSTALLED_RESOURCES).lexically_normal().string()};
}

std::string find(const std::string& programPath) {
    if (programPath.empty()) return {};
    for (const auto& c : candidates(programPath)) {
        std::error_code ec;
        // With `ec` a folder that cannot be examined counts as absent instead of throwing.
        if (fs::is_directory(fs::path(c) / "Quorlin", ec)) return c;
    }
    return {};
}

} // namespace resourceroot
