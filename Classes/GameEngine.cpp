/*
 * Builds the game's managers, wires them together with callbacks and takes them down again. init()
 * stores each manager in a global handle, and a callback that needs another manager looks up its
 * handle when it is called, so it may refer to one that is made later. Game actions pass through
 * toController() to the controller, whose records go on to the record store. The notices return
 * whether they were shown, so that a caller can try again.
 */
#include "Classes/GameEngine.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/GameMessage.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Platforms/PlatformUtils.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/Network/GameMsgHandler.h"
#include "Classes/Engine/User/GameRecordStore.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Classes/ScreenRegistry.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"

#include <string>

// The message side is given this function before the controller exists and outlives it in
// shutdown(), so an action that arrives without a controller is dropped.
void GameEngine::toController(int32_t action, const Payload& data) {
    if (g_logic) g_logic->update(action, data);
}

void GameEngine::connectServer(const std::string& host, const std::string& port) {
    if (!g_network) return;
    if (g_network->isRunning())
        g_network->reconnect();
    else
        g_network->connect(host, port);
    g_network->setPacketListener(std::make_shared<GameMsgHandler>());
}

void GameEngine::setBookPaths() {
    const auto& files = platform::FileUtils::instance();
    const std::string crane = files.fullPath(kCraneBook);
    const std::string tern = files.fullPath(kTernBook);
    // A book that is not found keeps the engine's own default; the engine then plays
    // without it.
    if (crane.empty())
        QLOG("%s not found", kCraneBook);
    else
        Crane::SetBookPath(crane);
    if (tern.empty())
        QLOG("%s not found", kTernBook);
    else
        tern::ternEngine::setBookPath(tern);
}

bool GameEngine::showSaveFailedNotice() {
    // Before the first scene runs (a save during start-up) there is nowhere to show it.
    return g_layerMgr &&
           g_layerMgr->showDialogBox(LocalizedStrings::getLocalization("SAVE_FAILED")) != nullptr;
}

bool GameEngine::showUnreadRecordNotice(const std::string& copy) {
    // False keeps the start-up task scheduled, so these conditions delay the notice and do not
    // cancel it.
    if (!g_layerMgr || g_layerMgr->getMainLayerId() != LayerMgr::kLobby ||
        platform::Director::instance().isInTransition())
        return false;
    std::string text = LocalizedStrings::getLocalization("RECORD_UNREAD");
    // The path is put in as it is, never read as a format.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, copy);
    return g_layerMgr->showDialogBox(text) != nullptr;
}

void GameEngine::shutdown() {
    // The notice task is keyed by the address of the handle, not of the record, so the key matches
    // whatever the handle holds. It is removed before the managers it uses go.
    platform::Scheduler::instance().unscheduleAll(&g_userInfo);
    g_animationMgr.reset();
    g_processHandler.reset();
    g_logic.reset();
    g_userInfo.reset();
    g_layerMgr.reset();
    g_gameSound.reset();
    g_network.reset();
    g_soundMgr.reset();
    g_handlerMsg.reset();
    g_observers.reset();
}

void GameEngine::init() {
    g_observers = Subject::create();
    g_handlerMsg = HandlerMessage::create(GameMessage::create(toController));
    g_soundMgr = SoundMgr::create();
    g_network = IceNetwork::create();
    if (g_network) {
        // A termination signal closes the connection on the client's signal thread,
        // then ends the frame loop (a thread-safe request) so the game ends as usual.
        g_network->setQuitHandler([] { platform::Director::instance().end(); });
    }
    // The client is new here, so this takes the connect branch; without a client it returns at
    // once.
    connectServer(kDefaultHost, kDefaultPort);
    // The user record is made further down. Until then both switches read as off; afterwards each
    // call sees the current setting.
    g_gameSound = GameSound::create({[] { return g_soundMgr.get(); },
                                     [] { return g_userInfo && g_userInfo->enableMusic == 1; },
                                     [] { return g_userInfo && g_userInfo->enableSound == 1; }});
    g_layerMgr = LayerMgr::create();
    // Button clicks sound through the game sounds, which honour the sound switch.
    BaseLayer::setEffectPlayer([](const std::string& path) {
        if (g_gameSound) g_gameSound->playEffectSound(path);
    });
    ScreenRegistry::registerAll(*g_layerMgr);
    g_userInfo = UserInfo::create();
    // Set before the data is loaded, so that a save failing from here on can be reported.
    g_userInfo->setSaveFailedNotice(&GameEngine::showSaveFailedNotice);
    g_userInfo->setLocalData();
    if (const std::string copy = g_userInfo->unreadRecordCopy(); !copy.empty()) {
        // The task holds its own copy of the path, since the local one ends with this block while
        // the task runs in later frames.
        platform::Scheduler::instance().schedule(&g_userInfo, "unread-record-notice", [copy](float) {
            if (showUnreadRecordNotice(copy))
                platform::Scheduler::instance().unschedule(&g_userInfo, "unread-record-notice");
        });
    }
    g_logic = LogicGame::create();
    g_logic->setRecordSink([](const GameRecord& record) { GameRecordStore::ofUser().save(record); });
    g_processHandler = ProcessHandler::create();
    g_animationMgr = AnimationMgr::create();
    g_animationMgr->preLoadAnimations(AnimationMgr::resource);
    // Only 0 gives true; the -1 of a first run gives false, as does a missing record.
    LocalizedStrings::setLanguageSource([] { return g_userInfo && g_userInfo->languageGame == 0; });
    LocalizedStrings::loadFile("res/Localized_vi");
    LocalizedStrings::loadFile("res/Localized_en");
    LocalizedStrings::loadFile("res/FEN");
    setBookPaths();
    // -1 stands for no language chosen yet. The device's language replaces it and is saved, so a
    // later start that reads it back skips this step.
    if (g_userInfo->languageGame == -1) {
        g_userInfo->languageGame = PlatformUtils::getSystemLanguage();
        g_userInfo->saveUserData();
    }
}
