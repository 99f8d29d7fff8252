/*
 * Answers the game's questions about the device by calling static Java methods through the native
 * bridge, and opens the store page through a replaceable opener. Each query looks its method up by
 * name and signature, returns its fallback at once if the lookup fails, and otherwise calls the
 * method, releases the method info and converts the result. The opener is the only state kept
 * here, shared by rateApp and setUrlOpener.
 */
#include "BaseCode/Platforms/PlatformUtils.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/BaseHandles.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Bridge/NativeBridge.h"
#include "Platform/Core/Director.h"
#include "Platform/Device/Device.h"

namespace {

constexpr int kTargetPlatform = 2; // the platform number the version question logs

// Returned by reference, so an assignment in setUrlOpener is what the next rateApp call uses.
std::function<bool(const std::string&)>& urlOpener() {
    static std::function<bool(const std::string&)> opener = platform::Device::openURL;
    return opener;
}

} // namespace

int PlatformUtils::getSystemLanguage() {
    platform::NativeBridge::MethodInfo info;
    if (!platform::NativeBridge::instance().getStaticMethodInfo(info, kClassName, "getSystemLanguage",
                                                                "()Ljava/lang/String;"))
        return 1;
    const std::string locale = platform::NativeBridge::callStaticStringMethod(info);
    info.release();
    QLOG("getSystemLanguage value %s", locale.c_str());
    // The comparison is exact, so "vi" or "vi-VN" gives 1 as well.
    return locale == "vi_VN" ? 0 : 1;
}

int PlatformUtils::getAppVersionCode() {
    QLOG("Target platform %d", kTargetPlatform);
    platform::NativeBridge::MethodInfo info;
    if (!platform::NativeBridge::instance().getStaticMethodInfo(info, kClassName, "getAppVersionCode", "()I"))
        return 1;
    const int code = platform::NativeBridge::callStaticIntMethod(info);
    info.release();
    return code;
}

std::string PlatformUtils::getAppVersionName() {
    platform::NativeBridge::MethodInfo info;
    if (!platform::NativeBridge::instance().getStaticMethodInfo(info, kClassName, "getAppVersionName",
                                                                "()Ljava/lang/String;"))
        return "";
    const std::string name = platform::NativeBridge::callStaticStringMethod(info);
    info.release();
    QLOG("version app %s", name.c_str());
    return name;
}

bool PlatformUtils::isNetworkConnection() {
    platform::NativeBridge::MethodInfo info;
    // The signature "()I" means no arguments and an int result, so the Java method has to return
    // an int, not a boolean; any nonzero value counts as connected.
    if (!platform::NativeBridge::instance().getStaticMethodInfo(info, kClassName, "getNetworkConnection",
                                                                "()I"))
        return true;
    const int connected = platform::NativeBridge::callStaticIntMethod(info);
    info.release();
    return connected != 0;
}

void PlatformUtils::rateApp(const std::string& packageId) {
    const auto& open = urlOpener();
    // The opener's result drives the fallbacks: true ends the call here, so an opener that returns
    // true without opening anything suppresses both the web page and the message.
    if (open(kStoreLink + packageId)) return;
    const std::string page = kStoreWebPage + packageId;
    if (open(page)) return;
    // Nothing here opens addresses: the player is shown where to go.
    if (g_layerMgr)
        g_layerMgr->showDialogBox(LocalizedStrings::getLocalization("RATE_ADDRESS") + "\n" + page);
}

void PlatformUtils::exitGame() {
    platform::Director::instance().end();
}

void PlatformUtils::setUrlOpener(std::function<bool(const std::string&)> opener) {
    // Calling an empty std::function throws std::bad_function_call, so an empty opener is replaced
    // here and rateApp can call without checking.
    urlOpener() =
        opener ? std::move(opener) : std::function<bool(const std::string&)>(platform::Device::openURL);
}
