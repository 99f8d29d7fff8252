#include "Classes/GameEngine.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "BaseCode/BaseMessage/GameMessage.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "Classes/Engine/Network/GameMsgHandler.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Network/IceNetwork.h"
#include "Platform/Core/Director.h"
#include "Platform/Files/FileUtils.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace {

int languageFromEnvironment() {
    const char* names[] = {"LC_ALL", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        return locale == "vi_VN" ? 0 : 1;
    }
    return 1;
}

std::function<int()>& languageSource() {
    static std::function<int()> source = languageFromEnvironment;
    return source;
}

} // namespace

void GameEngine::setSystemLanguageSource(std::function<int()> source) {
    languageSource() = source ? std::move(source) : std::function<int()>(languageFromEnvironment);
}

int GameEngine::getSystemLanguage() {
    const int language = languageSource()();
    return language == 0 ? 0 : 1;
}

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

void GameEngine::showSaveFailedNotice() {
    // The layer manager has no message box yet: the notice goes to the log until it has.
    QLOG("%s", LocalizedStrings::getLocalization("SAVE_FAILED").c_str());
}

void GameEngine::init() {
    g_observers = Subject::create();
    g_handlerMsg = HandlerMessage::create(GameMessage::create(toController));
    g_network = IceNetwork::create();
    if (g_network) {
        // A termination signal closes the connection on the client's signal thread,
        // then ends the frame loop (a thread-safe request) so the game ends as usual.
        g_network->setQuitHandler([] { platform::Director::instance().end(); });
    }
    connectServer(kDefaultHost, kDefaultPort);
    g_layerMgr = LayerMgr::create();
    g_userInfo = UserInfo::create();
    g_userInfo->setSaveFailedNotice(&GameEngine::showSaveFailedNotice);
    g_userInfo->setLocalData();
    g_logic = LogicGame::create();
    g_processHandler = ProcessHandler::create();
    LocalizedStrings::setLanguageSource([] { return g_userInfo && g_userInfo->languageGame == 0; });
    LocalizedStrings::loadFile("res/Localized_vi");
    LocalizedStrings::loadFile("res/Localized_en");
    LocalizedStrings::loadFile("res/FEN");
    setBookPaths();
    if (g_userInfo->languageGame == -1) {
        g_userInfo->languageGame = getSystemLanguage();
        g_userInfo->saveUserData();
    }
}
