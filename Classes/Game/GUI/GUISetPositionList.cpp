#include "Classes/Game/GUI/GUISetPositionList.h"

#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/SetPositionProgress.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <string>

namespace {

constexpr int kSetPositionGame = 1;
constexpr float kFogOpacity = 150.0f;
constexpr float kTile = 50.0f;
constexpr float kGap = 6.0f;
// The top of the grid, down from the body's top edge.
constexpr float kGridTop = 96.0f;
constexpr float kNumberSize = 22.0f;
constexpr platform::Color3B kPaleGold{240, 214, 150};
constexpr platform::Color3B kGreyed{190, 172, 150};
constexpr uint8_t kGreyedOpacity = 120;

platform::Color3B numberColour(SetPositionProgress::State state, bool reached) {
    using State = SetPositionProgress::State;
    const auto gold = SheetWidgets::kGold;
    const auto paper = SheetWidgets::kPaper;
    if (state == State::Solved) return {gold.r, gold.g, gold.b};
    if (state == State::SolvedWithHelp) return kPaleGold;
    return reached ? platform::Color3B{paper.r, paper.g, paper.b} : kGreyed;
}

} // namespace

void GUISetPositionList::initGUI() {
    QLOG("Quorlin::GUISetPositionList");
    platform::ImageView* body = getImage("imgDialog");
    if (body) {
        body->setTouchEnabled(true); // taps on the body reach neither the fog nor the screen
        addTiles(body);
    }
    enableFog(true, kFogOpacity, {});
}

void GUISetPositionList::addTiles(platform::Node* body) {
    if (!g_userInfo) return;
    SetPositionProgress progress(*g_userInfo);
    const int next = progress.next();
    const platform::Size size = body->getContentSize();
    const float left = (size.width - kColumns * kTile - (kColumns - 1) * kGap) * 0.5f + kTile * 0.5f;
    for (int position = 1; position <= UserInfo::kLastLevel; ++position) {
        auto button = platform::Button::create("res/Common/btnCancel.png");
        if (!button) return;
        button->setScale9Enabled(true);
        button->setCapInsets({12, 12, 216, 60});
        button->setTag(kTileTag + position);
        button->setName("tile" + std::to_string(position));
        button->setTitleFontName(SheetWidgets::kFont);
        button->setTitleFontSize(kNumberSize);
        button->setTitleText(std::to_string(position));
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({kTile, kTile});
        const bool reached = progress.playable(position);
        button->setTitleColor(numberColour(progress.state(position), reached));
        if (!reached) button->setOpacity(kGreyedOpacity);
        const int row = (position - 1) / kColumns;
        const int column = (position - 1) % kColumns;
        button->setPosition(
            {left + column * (kTile + kGap), size.height - kGridTop - kTile * 0.5f - row * (kTile + kGap)});
        if (position == next) {
            if (auto ring = platform::ImageView::create("res/Common/focus.png")) {
                ring->setName("ringNext");
                ring->setScale((kTile + 8.0f) / 64.0f);
                ring->setPosition({kTile * 0.5f, kTile * 0.5f});
                button->addChild(ring);
            }
        }
        platform::Button* shown = button.get();
        body->addChild(button);
        analyzeControl(shown);
    }
}

void GUISetPositionList::localization() {
    if (auto* title = getLabel("txtTitle"))
        title->setString(LocalizedStrings::getLocalization("SET_POSITIONS"));
    if (auto* close = getButton(kCloseTag))
        close->setTitleText(LocalizedStrings::getLocalization("BTN_EXIT"));
}

void GUISetPositionList::afterShowGUI() {
    if (fog_) fog_->setCallback([this] { leave(); });
}

platform::Button* GUISetPositionList::tile(int position) const {
    if (position < 1 || position > UserInfo::kLastLevel) return nullptr;
    return getButton(kTileTag + position);
}

void GUISetPositionList::leave() {
    if (leaving_) return;
    leaving_ = true;
    hideGUI();
}

void GUISetPositionList::onBackKeyPress() {
    leave();
}

void GUISetPositionList::onButtonRelease(platform::Widget*, int tag) {
    if (leaving_) return;
    if (tag == kCloseTag) {
        leave();
        return;
    }
    const int position = tag - kTileTag;
    if (!g_logic || !g_logic->playSetPosition(position)) return;
    g_logic->setGameType(kSetPositionGame);
    leave();
    if (g_handlerMsg) g_handlerMsg->addMessage(LogicGame::JOIN_ROOM);
}
