#pragma once
// Builds a tree of controls from a layout file (JSON, see docs/layout-format.md). Every
// value is checked: a file that breaks the format gives no tree and a log line saying
// where. A picture or font that cannot be loaded is only logged: the control is made
// without it, so the screen still finds every control by name and tag.
#include "Platform/UI/Widget.h"

#include <memory>
#include <string>

namespace platform {

class LayoutLoader {
public:
    // Reads `path` through the file reader; null when it is missing or broken.
    static std::shared_ptr<Widget> load(const std::string& path);
    static std::shared_ptr<Widget> loadFromString(const std::string& json, std::string& error);
};

} // namespace platform
