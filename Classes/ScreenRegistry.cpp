#include "Classes/ScreenRegistry.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Classes/Engine/GUI/GUIDialog.h"
#include "Classes/Engine/GUI/GUILoading.h"
#include "Classes/Game/GUI/GUIBossLevel.h"
#include "Classes/Game/GUI/GUIDark.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/Game/GUI/GUILobby.h"
#include "Classes/Game/GUI/GUILogo.h"
#include "Classes/Game/GUI/GUIReplay.h"
#include "Classes/Game/GUI/GUIRoom.h"
#include "Classes/Game/GUI/GUISetPositionList.h"
#include "Classes/Game/GUI/GUISetting.h"
#include "Classes/Game/GUI/GUIVoteGame.h"

namespace ScreenRegistry {

// One line per screen or dialog, e.g.
//     mgr.registerLayer(LayerMgr::kLobby, GUILobby::create);
// and for the message dialog mgr.registerMessageDialog(...). An id left out is logged
// when it is asked for, and the current screen stays.
void registerAll(LayerMgr& mgr) {
    mgr.registerLayer(LayerMgr::kLogo, GUILogo::create);
    mgr.registerLayer(LayerMgr::kLoading, GUILoading::create);
    mgr.registerLayer(LayerMgr::kLobby, GUILobby::create);
    mgr.registerLayer(LayerMgr::kSetting, GUISetting::create);
    mgr.registerMessageDialog(GUIDialog::createFor);
    mgr.registerLayer(LayerMgr::kRoom, GUIRoom::create);
    mgr.registerLayer(LayerMgr::kReplay, GUIReplay::create);
    mgr.registerLayer(LayerMgr::kDark, GUIDark::create);
    mgr.registerLayer(LayerMgr::kVote, GUIVoteGame::create);
    mgr.registerLayer(LayerMgr::kBossLevel, GUIBossLevel::create);
    mgr.registerLayer(LayerMgr::kEndGame, GUIEndGame::create);
    mgr.registerLayer(LayerMgr::kSetPositionList, GUISetPositionList::create);
    mgr.registerLayer(LayerMgr::kSolvedNotice, GUIDialog::create);
}

} // namespace ScreenRegistry
