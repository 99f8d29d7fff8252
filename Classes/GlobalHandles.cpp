#include "GlobalHandles.h"

#include "BaseGUI/LayerMgr.h"
#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/ProcessHandler.h"
#include "BaseMessage/Subject.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/LogicGame.h"
#include "Network/IceNetwork.h"

std::unique_ptr<Subject> g_observers;
std::unique_ptr<HandlerMessage> g_handlerMsg;
std::unique_ptr<IceNetwork> g_network;
std::unique_ptr<LayerMgr> g_layerMgr;
std::unique_ptr<UserInfo> g_userInfo;
std::unique_ptr<LogicGame> g_logic;
std::unique_ptr<ProcessHandler> g_processHandler;
