#pragma once
// The app's plug-in framework: initialised once at launch with the application key (32
// hexadecimal digits), the application secret (16 hexadecimal digits) and the store
// name, it holds the plug-ins (here, the ad plug-in). The desktop's plug-ins reach no
// server, so the key and the secret are only checked for their form; they are never
// written to the log.
#include "Platform/Plugins/AdPlugin.h"

#include <memory>
#include <string>

namespace platform {

class PluginFramework {
public:
    static PluginFramework& instance();

    // False (with a log line that shows neither value) when the key or the secret is not
    // of its form or the store name is empty; the plug-ins then stay as they are.
    bool init(const std::string& appKey, const std::string& appSecret, const std::string& store);
    bool isInitialized() const { return initialized_; }
    const std::string& store() const { return store_; }

    AdPlugin& ads() { return *ads_; }

    static bool isHex(const std::string& text, size_t digits);

private:
    PluginFramework();

    bool initialized_ = false;
    std::string store_;
    std::unique_ptr<AdPlugin> ads_;
};

} // namespace platform
