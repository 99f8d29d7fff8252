#include "Classes/ScreenRegistry.h"

#include "BaseCode/BaseGUI/LayerMgr.h"

namespace ScreenRegistry {

// One line per screen or dialog, e.g.
//     mgr.registerLayer(LayerMgr::kLobby, GUILobby::create);
// and for the message dialog mgr.registerMessageDialog(...). An id left out is logged
// when it is asked for, and the current screen stays.
void registerAll(LayerMgr& mgr) {
    (void)mgr;
}

} // namespace ScreenRegistry
