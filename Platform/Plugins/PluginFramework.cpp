/*
 * Holds the single plug-in framework object and checks the form of its launch settings. init tests
 * everything before it stores anything, so a refused call leaves an earlier successful setup in
 * place.
 */
#include "Platform/Plugins/PluginFramework.h"

#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"

#include <cctype>

namespace platform {

PluginFramework& PluginFramework::instance() {
    // Built on the first call, which also creates the ad plug-in.
    static PluginFramework framework;
    return framework;
}

// The Director and the scheduler are made first, so they outlive the plug-ins, whose
// placeholders are scene nodes.
PluginFramework::PluginFramework()
    : ads_((Director::instance(), std::make_unique<AdPlugin>(Scheduler::instance()))) {}

bool PluginFramework::isHex(const std::string& text, size_t digits) {
    if (text.size() != digits) return false;
    // Read as unsigned char because std::isxdigit is undefined for negative values, which a plain
    // char may hold for non-ASCII bytes.
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

bool PluginFramework::init(const std::string& appKey, const std::string& appSecret,
                           const std::string& store) {
    if (!isHex(appKey, 32) || !isHex(appSecret, 16) || store.empty()) {
        PLOG("plug-in framework: refused, the application key must be 32 and the secret 16 hexadecimal "
             "digits, and the store named");
        return false;
    }
    initialized_ = true;
    store_ = store;
    PLOG("plug-in framework ready for the store %s", store_.c_str());
    return true;
}

} // namespace platform
