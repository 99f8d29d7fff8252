#pragma once
// The process-lifetime owners of the game's own managers, beside the framework's
// (BaseCode/Common/BaseHandles.h). Each starts empty, is filled by GameEngine::init
// (assigning a new object destroys the old one) and lives until the process ends.
// Main thread only.
#include "BaseCode/Common/BaseHandles.h"

#include <memory>

class GameClient;
class UserInfo;
class LogicGame;

// The root object, made by the application entry at launch.
extern std::unique_ptr<GameClient> g_game;
extern std::unique_ptr<UserInfo> g_userInfo;
extern std::unique_ptr<LogicGame> g_logic;
