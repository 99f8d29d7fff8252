#include "Classes/ScreenRegistry.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Classes/Game/GUI/GUIBossLevel.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/Game/GUI/GUIVoteGame.h"

namespace ScreenRegistry {

// One line per screen or dialog, e.g.
//     mgr.registerLayer(LayerMgr::kLobby, GUILobby::create);
// and for the message dialog mgr.registerMessageDialog(...). An id left out is logged
// when it is asked for, and the current screen stays.
void registerAll(LayerMgr& mgr) {
    mgr.registerLayer(LayerMgr::kVote, GUIVoteGame::create);
    mgr.registerLayer(LayerMgr::kBossLevel, GUIBossLevel::create);
    mgr.registerLayer(LayerMgr::kEndGame, GUIEndGame::create);
}

} // namespace ScreenRegistry
