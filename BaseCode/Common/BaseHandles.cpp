#include "BaseCode/Common/BaseHandles.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Network/IceNetwork.h"

std::unique_ptr<Subject> g_observers;
std::unique_ptr<HandlerMessage> g_handlerMsg;
std::unique_ptr<IceNetwork> g_network;
std::unique_ptr<LayerMgr> g_layerMgr;
std::unique_ptr<ProcessHandler> g_processHandler;
