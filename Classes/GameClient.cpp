/*
 * Drives start-up and the per-frame tick. launch() prepares the platform, calls init(), which
 * builds the managers and gives the scheduler a callback, and then asks for the first screen. From
 * then on the scheduler calls update(), which reaches the managers through the global handles.
 */
#include "Classes/GameClient.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Resources/EncryptManager.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Bridge/DesktopPlatformUtils.h"
#include "Platform/Bridge/NativeBridge.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Device/Device.h"

std::unique_ptr<GameClient> GameClient::create() {
    return std::make_unique<GameClient>();
}

GameClient::GameClient(platform::Scheduler* scheduler)
    : scheduler_(scheduler ? *scheduler : platform::Scheduler::instance()) {}

GameClient::~GameClient() {
    // The scheduled callback holds a raw `this`, so it has to go before the object does. The
    // scheduler is held by reference and must outlive the client.
    scheduler_.unscheduleAll(this);
}

bool GameClient::launch() {
    // The platform side answers the device questions (language, version, network)
    // before start-up asks the first of them.
    platform::DesktopPlatformUtils::registerMethods(platform::NativeBridge::instance());
    EncryptManager::getInstance().setEnabledEncrypto(true);
    platform::Device::setKeepScreenOn(true);
    init();
    if (g_layerMgr) g_layerMgr->runGameScene();
    return true;
}

void GameClient::init() {
    if (initialized_) return;
    // Set before the managers are built, so a repeated call returns at once instead of building a
    // second set.
    initialized_ = true;
    platform::Random::seedFromClock();
    GameEngine::init();
    scheduler_.schedule(
        this, "update", [this](float dt) { update(dt); }, kUpdateInterval);
}

void GameClient::update(float dt) {
    if (!initialized_) return;
    // Each handle is tested by itself: GameEngine::shutdown() empties them while initialized_
    // stays true, and a later tick must then do nothing.
    if (g_network) g_network->update(dt);
    if (g_handlerMsg) g_handlerMsg->update(dt);
    if (g_processHandler) g_processHandler->update(dt);
    if (g_logic) g_logic->gameLoop(dt);
    if (g_layerMgr) g_layerMgr->updateByTime(dt);
}
