#pragma once
// The process-lifetime owners of the framework's global managers (the notification hub,
// the message queue, the sound manager, the network client, the game sounds, the layer
// manager, the process handler, the effects). Each starts empty, is filled by the
// game's start-up (assigning a new object destroys the old one) and lives until the
// process ends. Main thread only. The game's own managers
// are declared beside these in Classes/GlobalHandles.h.
#include <memory>

class Subject;
class HandlerMessage;
class SoundMgr;
class GameSound;
class AnimationMgr;
class IceNetwork;
class LayerMgr;
class ProcessHandler;

extern std::unique_ptr<Subject> g_observers;
extern std::unique_ptr<HandlerMessage> g_handlerMsg;
extern std::unique_ptr<SoundMgr> g_soundMgr;
// Empty when the system refused the client's threads: the game then runs without it.
extern std::unique_ptr<IceNetwork> g_network;
extern std::unique_ptr<GameSound> g_gameSound;
extern std::unique_ptr<LayerMgr> g_layerMgr;
extern std::unique_ptr<ProcessHandler> g_processHandler;
extern std::unique_ptr<AnimationMgr> g_animationMgr;
