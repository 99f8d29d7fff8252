#pragma once
// The game's resource folder and search paths on a FileUtils for as long as this object
// lives ("Quorlin", "Quorlin/res", "/", as start-up adds them, then any extra folders);
// the earlier root and paths come back when it goes.
#include "Platform/Files/FileUtils.h"

#include <string>
#include <vector>

namespace testsupport {

class GameResourcePaths {
public:
    explicit GameResourcePaths(const std::string& root, const std::vector<std::string>& extra = {},
                               platform::FileUtils& files = platform::FileUtils::instance())
        : files_(files), oldRoot_(files.resourceRoot()), oldPaths_(files.searchPaths()) {
        std::vector<std::string> paths = {"Quorlin", "Quorlin/res", "/"};
        paths.insert(paths.end(), extra.begin(), extra.end());
        files_.setResourceRoot(root);
        files_.setSearchPaths(paths);
    }
    ~GameResourcePaths() {
        files_.setResourceRoot(oldRoot_);
        files_.setSearchPaths(oldPaths_);
    }
    GameResourcePaths(const GameResourcePaths&) = delete;
    GameResourcePaths& operator=(const GameResourcePaths&) = delete;

private:
    platform::FileUtils& files_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};

} // namespace testsupport
