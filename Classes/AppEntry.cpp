#include "Classes/AppEntry.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/GameClient.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/BackendFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/WindowPlace.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Scene/Image.h"

AppEntry::AppEntry(Backends backends) : backends_(std::move(backends)) {}

AppEntry::~AppEntry() {
    platform::Director::instance().setBackgroundHandler({});
    // The root object stops its tick while the scheduler still exists.
    g_game.reset();
    // Closes the sound device.
    platform::AudioEngine::instance().setBackend(nullptr);
}

float AppEntry::contentScaleFor(platform::Size winSize) {
    const float byHeight = winSize.height / kDesignHeight;
    const float byWidth = winSize.width / kDesignWidth;
    return byHeight > byWidth ? byHeight : byWidth;
}

void AppEntry::initPlugins() {
    AdMobHandler::initPlugins();
}

bool AppEntry::applicationDidFinishLaunching() {
    auto& director = platform::Director::instance();

    // 1. Plug-ins.
    initPlugins();

    // 2. The view, titled with the product name (a window where it stood last time), 60
    // frames a second, and the sound device.
    const bool wantWindow = backends_.video == platform::BackendFactory::kSdl;
    window_ = director.openView(backends_.video, kProductName,
                                wantWindow ? platform::WindowPlace::load(platform::SettingsStore::instance())
                                           : std::nullopt) &&
              wantWindow;
    director.setAnimationInterval(kFrameInterval);
    // A window that could not be opened leaves a headless run, silent too.
    const bool fellBack = backends_.video == platform::BackendFactory::kSdl && !window_;
    platform::AudioEngine::instance().useBackend(fellBack ? platform::BackendFactory::kNull
                                                          : backends_.audio);
    director.setBackgroundHandler([this](bool toBackground) {
        if (toBackground)
            applicationDidEnterBackground();
        else
            applicationWillEnterForeground();
    });

    // 3. Design resolution: the design width fills the screen width.
    director.setDesignResolution(kDesignWidth, kDesignHeight, platform::ResolutionPolicy::FixedWidth);

    // 4. Content scale factor.
    director.setContentScaleFactor(contentScaleFor(director.getWinSize()));

    // 5. Resource search paths, appended in this order.
    auto& files = platform::FileUtils::instance();
    files.addSearchPath(kProductName);
    files.addSearchPath(std::string(kProductName) + "/res");
    files.addSearchPath("/");

    // 6. The root object and the second half of the launch.
    g_game = GameClient::create();
    g_game->launch();

    // The window's icon, read now that pictures are decrypted.
    if (window_) {
        const auto bytes = files.readBytes(kWindowIcon);
        const auto icon = bytes ? platform::Image::decodePng(*bytes) : std::nullopt;
        if (icon)
            director.backend().setIcon(*icon);
        else
            QLOG("the window's icon %s is not readable", kWindowIcon);
    }
    return true;
}

void AppEntry::applicationWillTerminate() {
    if (!window_) return;
    if (const auto place = platform::Director::instance().backend().place())
        place->save(platform::SettingsStore::instance());
}

void AppEntry::applicationDidEnterBackground() {
    platform::Director::instance().stopAnimation();
    platform::AudioEngine::instance().pauseAll();
}

void AppEntry::applicationWillEnterForeground() {
    platform::Director::instance().startAnimation();
    platform::AudioEngine::instance().resumeAll();
}
