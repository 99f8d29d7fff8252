#pragma once
// The process-lifetime owners of the global managers. Each starts empty, is filled by
// GameEngine::init (assigning a new object destroys the old one) and lives until the
// process ends. Main thread only.
#include <memory>

class Subject;
class HandlerMessage;
class SoundMgr;
class GameSound;
class AnimationMgr;
class IceNetwork;
class LayerMgr;
class UserInfo;
class LogicGame;
class ProcessHandler;

extern std::unique_ptr<Subject> g_observers;
extern std::unique_ptr<HandlerMessage> g_handlerMsg;
extern std::unique_ptr<SoundMgr> g_soundMgr;
// Empty when the system refused the client's threads: the game then runs without it.
extern std::unique_ptr<IceNetwork> g_network;
extern std::unique_ptr<GameSound> g_gameSound;
extern std::unique_ptr<LayerMgr> g_layerMgr;
extern std::unique_ptr<UserInfo> g_userInfo;
extern std::unique_ptr<LogicGame> g_logic;
extern std::unique_ptr<ProcessHandler> g_processHandler;
extern std::unique_ptr<AnimationMgr> g_animationMgr;
