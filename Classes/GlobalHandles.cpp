#include "Classes/GlobalHandles.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GameClient.h"

std::unique_ptr<GameClient> g_game;
std::unique_ptr<UserInfo> g_userInfo;
std::unique_ptr<LogicGame> g_logic;
std::unique_ptr<SoundMgr> g_soundMgr;
std::unique_ptr<GameSound> g_gameSound;
std::unique_ptr<AnimationMgr> g_animationMgr;
