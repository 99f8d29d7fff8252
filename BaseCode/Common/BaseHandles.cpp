/*
 * Defines the global manager pointers, all empty at first. The full class headers are included
 * because destroying a unique_ptr needs the complete type. At exit they are destroyed in reverse
 * order of definition, so g_animationMgr goes first and g_observers last.
 */
#include "BaseCode/Common/BaseHandles.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"

std::unique_ptr<Subject> g_observers;
std::unique_ptr<HandlerMessage> g_handlerMsg;
std::unique_ptr<SoundMgr> g_soundMgr;
std::unique_ptr<IceNetwork> g_network;
std::unique_ptr<GameSound> g_gameSound;
std::unique_ptr<LayerMgr> g_layerMgr;
std::unique_ptr<ProcessHandler> g_processHandler;
std::unique_ptr<AnimationMgr> g_animationMgr;
