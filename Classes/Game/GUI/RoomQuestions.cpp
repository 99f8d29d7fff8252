/*
 * Puts the room's yes/no questions through one private path: ask() opens the dialog, records it
 * for open() and passes the answer on only while the attached room is alive. The answer functions
 * own what they capture and don't touch this object. attach() has to come first, since without a
 * room every answer is dropped.
 */
#include "Classes/Game/GUI/RoomQuestions.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"

void RoomQuestions::attach(platform::Node* room) {
    room_ = room ? room->weakRef() : std::weak_ptr<platform::Node>();
}

void RoomQuestions::track(BaseLayer* dialog) {
    if (dialog) open_.push_back(dialog->weakRef());
}

bool RoomQuestions::open() {
    // Closed dialogs are dropped here, on each query: a node that is gone or has no parent no
    // longer counts as open.
    std::erase_if(open_, [](const std::weak_ptr<platform::Node>& ref) {
        auto node = ref.lock();
        return !node || !node->getParent();
    });
    return !open_.empty();
}

void RoomQuestions::ask(const char* key, std::function<void(bool yes)> answer) {
    auto room = room_;
    track(g_layerMgr->showDialogBox(LocalizedStrings::getLocalization(key),
                                    [room, answer = std::move(answer)](int result) {
                                        // Only result 1 is a yes; any other result reaches the
                                        // answer as a no.
                                        if (room.lock()) answer(result == 1);
                                    }));
}

void RoomQuestions::offerAdFirst(std::function<void()> goOn, std::function<void()> refused) {
    // Asked once a run, and only where an ad can be shown.
    if (g_userInfo->hintOfferShown != 0 || !AdMobHandler::canShowFullScreen()) {
        goOn();
        return;
    }
    // Set before the question is put, so either answer uses up the offer and a second request made
    // meanwhile goes straight on.
    g_userInfo->hintOfferShown = 1;
    ask("POPUP_ADMOB", [goOn = std::move(goOn), refused = std::move(refused)](bool yes) {
        if (yes)
            goOn();
        else
            refused();
    });
}

void RoomQuestions::askRestart() {
    ask("ASK_RESTART_GAME", [](bool yes) {
        if (yes) g_handlerMsg->addMessage(LogicGame::RESTART);
    });
}

void RoomQuestions::askLeave(Leaving game, std::function<void()> leave, std::function<void()> stay) {
    ask(game == Leaving::Saved        ? "ASK_SAVE_GAME"
        : game == Leaving::TwoPlayers ? "ASK_QUIT_TWO_PLAYERS"
                                      : "ASK_QUIT_GAME",
        [leave = std::move(leave), stay = std::move(stay)](bool yes) {
            if (yes)
                leave();
            else
                stay();
        });
}

void RoomQuestions::askResign(const char* key, std::function<void()> resign) {
    ask(key, [resign = std::move(resign)](bool yes) {
        if (yes) resign();
    });
}

void RoomQuestions::askDrawAgreed(std::function<void()> agreed) {
    ask("ASK_DRAW_AGREED", [agreed = std::move(agreed)](bool yes) {
        if (yes) agreed();
    });
}
