#include "GameEngine.h"

#include "BaseGUI/LayerMgr.h"
#include "BaseMessage/GameMessage.h"
#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/ProcessHandler.h"
#include "BaseMessage/Subject.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/LogicGame.h"
#include "GlobalHandles.h"
#include "Localization/LocalizedStrings.h"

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

void GameEngine::init() {
    g_observers = Subject::create();
    g_handlerMsg = HandlerMessage::create(GameMessage::create());
    g_layerMgr = LayerMgr::create();
    g_userInfo = UserInfo::create();
    g_userInfo->setLocalData();
    g_logic = LogicGame::create();
    g_processHandler = ProcessHandler::create();
    LocalizedStrings::loadFile("res/Localized_vi");
    LocalizedStrings::loadFile("res/Localized_en");
    LocalizedStrings::loadFile("res/FEN");
    if (g_userInfo->languageGame == -1) {
        g_userInfo->languageGame = getSystemLanguage();
        g_userInfo->saveUserData();
    }
}
