#pragma once
// The application key and secret of the plug-in framework, as hexadecimal text. They are
// settings of the build (QUORLIN_PLUGIN_APP_KEY and QUORLIN_PLUGIN_APP_SECRET in
// cmake/PluginKeys.cmake), compiled into this one place. Never log them.
#include <string>

class PluginKeys {
public:
    static constexpr const char* kStore = "googleplay";
    // 32 hexadecimal digits.
    static std::string appKey();
    // 16 hexadecimal digits.
    static std::string appSecret();
};
