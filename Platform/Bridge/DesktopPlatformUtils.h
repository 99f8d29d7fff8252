#pragma once
// The desktop's answers to the device questions the game asks through the native-call
// bridge, registered under "com/platforms/PlatformUtils" at start-up:
//   getSystemLanguage  "()Ljava/lang/String;"  the locale of the environment (LC_ALL, else
//                      LC_MESSAGES, else LANG; the first one set and not empty) reduced to
//                      language and region: "vi_VN.UTF-8" and "vi_VN@latin" give "vi_VN";
//                      "" when none is set
//   getAppVersionCode  "()I"                   major * 10000 + minor * 100 + patch of the
//                      project's version
//   getAppVersionName  "()Ljava/lang/String;"  the project's version ("0.1.0")
//   getNetworkConnection "()I"                 1 when an interface other than loopback is up
#include <string>
#include <vector>

namespace platform {

class NativeBridge;

class DesktopPlatformUtils {
public:
    static constexpr const char* kClassName = "com/platforms/PlatformUtils";

    static void registerMethods(NativeBridge& bridge);

    // A locale value without its encoding and modifier.
    static std::string reduceLocale(const std::string& value);
    static std::string localeFromEnvironment();

    struct Interface {
        std::string name;
        unsigned flags = 0; // IFF_UP, IFF_LOOPBACK, ... as the system reports them
    };
    static bool anyInterfaceUp(const std::vector<Interface>& interfaces);
    // The machine's interfaces (one entry per address, as the system lists them).
    static std::vector<Interface> machineInterfaces();

    static int versionCode();
    static std::string versionName();
};

} // namespace platform
