/*
 * Creates the two Player panels and decides what each one shows, depending on whether the logic
 * reports a game of two players. The parent node owns the panels and this class keeps weak
 * references, so each use looks the panel up again and skips it when it is gone.
 */
#include "Classes/Game/GUI/RoomPanels.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"

void RoomPanels::create(BaseLayer& room, platform::Node* parent) {
    if (!parent) return;
    for (int chair = 0; chair < 2; ++chair) {
        auto panel = Player::create(chair);
        if (!panel) continue;
        platform::Vec2 at;
        // A missing holder leaves the panel at the default position instead of failing.
        if (auto* holder = room.getControl("pos" + std::to_string(chair))) at = holder->getPosition();
        QLOG("Position Player %d, [%.2f - %.2f]", chair, at.x, at.y);
        panel->setPosition(at);
        panel->localization();
        parent->addChild(panel, chair);
        players_.push_back(panel);
    }
    showProgress();
    showOpponent();
}

// Null for a chair out of range or a panel already destroyed; the pointer does not keep the panel
// alive, so it should not be stored.
Player* RoomPanels::player(int chair) const {
    if (chair < 0 || chair >= static_cast<int>(players_.size())) return nullptr;
    return players_[chair].lock().get();
}

void RoomPanels::showOpponent() {
    // With two players, this and showProgress both repeat the last side arrangement, so a refresh
    // cannot put a boss name over a side.
    if (g_logic && g_logic->twoPlayers()) {
        showSides(blackAtBottom_);
        return;
    }
    if (Player* boss = player(1)) boss->setInfo(g_userInfo->bossIndex, "");
}

void RoomPanels::showProgress() {
    if (g_logic && g_logic->twoPlayers()) {
        showSides(blackAtBottom_);
        return;
    }
    if (Player* me = player(0)) me->setInfo(g_userInfo->bossLevel, LocalizedStrings::getLocalization("ME"));
}

// With black at the bottom, chair 0 shows side 1 and chair 1 side 0; otherwise chair and side are
// equal.
void RoomPanels::showSides(bool blackAtBottom) {
    blackAtBottom_ = blackAtBottom;
    for (int chair = 0; chair < 2; ++chair)
        if (Player* panel = player(chair)) panel->showSide(blackAtBottom ? 1 - chair : chair);
}

void RoomPanels::localization() {
    for (const auto& ref : players_)
        if (auto panel = ref.lock()) panel->localization();
}
