#pragma once
// The device facts and actions the game asks of the platform side. Each fact is one
// static method of "com/platforms/PlatformUtils" reached through the native-call bridge;
// when the method is not there the game goes on with a fallback: English, version code
// 1, an empty version name, the network taken as available. Main thread only.
#include <functional>
#include <string>

class PlatformUtils {
public:
    static constexpr const char* kClassName = "com/platforms/PlatformUtils";
    static constexpr const char* kStoreLink = "market://details?id=";
    static constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";

    // 0 (Vietnamese) only for the locale "vi_VN" exactly, 1 (English) otherwise.
    static int getSystemLanguage();
    static int getAppVersionCode();
    static std::string getAppVersionName();
    static bool isNetworkConnection();
    // Opens the store app's page of the package; when that fails (no store app), the
    // store's web page instead; when nothing opens it, a message shows that address.
    static void rateApp(const std::string& packageId);
    // Ends the frame loop, which closes the game.
    static void exitGame();

    // The opener of addresses (true on success); the platform's by default, and an empty
    // function restores it.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
};
