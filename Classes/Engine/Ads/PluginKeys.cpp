/*
 * Hands out the build's plug-in key and secret as strings; compilation stops when either macro is
 * undefined.
 */
#include "Classes/Engine/Ads/PluginKeys.h"

#if !defined(QUORLIN_PLUGIN_APP_KEY) || !defined(QUORLIN_PLUGIN_APP_SECRET)
#error "QUORLIN_PLUGIN_APP_KEY and QUORLIN_PLUGIN_APP_SECRET come from cmake/PluginKeys.cmake"
#endif

std::string PluginKeys::appKey() {
    return QUORLIN_PLUGIN_APP_KEY;
}

std::string PluginKeys::appSecret() {
    return QUORLIN_PLUGIN_APP_SECRET;
}
