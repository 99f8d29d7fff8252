/*
 * Defines the empty owners; unique_ptr needs the complete classes to destroy their objects.
 */
#include "Classes/GlobalHandles.h"

#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GameClient.h"

std::unique_ptr<GameClient> g_game;
std::unique_ptr<UserInfo> g_userInfo;
std::unique_ptr<LogicGame> g_logic;
