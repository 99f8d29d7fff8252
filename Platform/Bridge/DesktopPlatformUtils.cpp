/*
 * Answers the game's questions about language, version and network from environment variables,
 * build-time constants and the system's interface list. Registration wraps each answer in a small
 * function for the bridge, so nothing is read until the game calls, and nothing is cached between
 * calls.
 */
#include "Platform/Bridge/DesktopPlatformUtils.h"

#include "Platform/Bridge/NativeBridge.h"

#include <cstdlib>

#include <ifaddrs.h>
#include <net/if.h>

#ifndef QUORLIN_VERSION_NAME
#error "QUORLIN_VERSION_NAME comes from the project version (Platform/CMakeLists.txt)"
#endif

namespace platform {

std::string DesktopPlatformUtils::reduceLocale(const std::string& value) {
    // With neither mark present the search gives npos and the whole value is kept; "C.UTF-8"
    // becomes "C".
    return value.substr(0, value.find_first_of(".@"));
}

std::string DesktopPlatformUtils::localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return reduceLocale(value);
    }
    return "";
}

bool DesktopPlatformUtils::anyInterfaceUp(const std::vector<Interface>& interfaces) {
    for (const Interface& i : interfaces)
        if ((i.flags & IFF_UP) && !(i.flags & IFF_LOOPBACK)) return true;
    return false;
}

std::vector<DesktopPlatformUtils::Interface> DesktopPlatformUtils::machineInterfaces() {
    std::vector<Interface> found;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which then counts as no connection.
    if (getifaddrs(&list) != 0) return found;
    // Names are copied into strings because freeifaddrs releases the memory they point to.
    for (const ifaddrs* a = list; a; a = a->ifa_next)
        found.push_back({a->ifa_name ? a->ifa_name : "", a->ifa_flags});
    freeifaddrs(list);
    return found;
}

int DesktopPlatformUtils::versionCode() {
    return QUORLIN_VERSION_CODE;
}

std::string DesktopPlatformUtils::versionName() {
    return QUORLIN_VERSION_NAME;
}

void DesktopPlatformUtils::registerMethods(NativeBridge& bridge) {
    const std::string cls = kClassName;
    bridge.registerStaticMethod(cls, "getSystemLanguage", "()Ljava/lang/String;",
                                [] { return NativeBridge::Value(localeFromEnvironment()); });
    bridge.registerStaticMethod(cls, "getAppVersionCode", "()I",
                                [] { return NativeBridge::Value(int32_t(versionCode())); });
    bridge.registerStaticMethod(cls, "getAppVersionName", "()Ljava/lang/String;",
                                [] { return NativeBridge::Value(versionName()); });
    bridge.registerStaticMethod(cls, "getNetworkConnection", "()I", [] {
        return NativeBridge::Value(int32_t(anyInterfaceUp(machineInterfaces()) ? 1 : 0));
    });
}

} // namespace platform
