/*
 * Shows a dialog with a grid of numbered tiles, one per set position, and turns a tap on a tile
 * into a game or a shown solution. The tiles are built once in initGUI; markTiles repaints them in
 * place from the player's progress. The flag choosingSolution_ ties the parts together: it decides
 * which tiles are faded, what the texts say and what choose asks of the game logic. Tiles and
 * plain buttons share one release handler and are told apart by tag.
 */
#include "Classes/Game/GUI/GUISetPositionList.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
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
#include <vector>

namespace {

constexpr int kSetPositionGame = 1;
constexpr float kFogOpacity = 150.0f;
constexpr float kTile = 50.0f;
constexpr float kGap = 6.0f;
// The top of the grid, down from the body's top edge.
constexpr float kGridTop = 96.0f;
constexpr float kNumberSize = 22.0f;
constexpr float kTitleMargin = 18.0f;
constexpr platform::Color3B kGreyed{190, 172, 150};
constexpr uint8_t kGreyedOpacity = 120;
// The marks in a tile's top right corner: a tick for solved, a lamp for solved with help.
constexpr const char* kTick = "res/Game/GUISetting/imgCheck.png";
constexpr const char* kLamp = "res/Game/GUIRoom/btnPlay.png";
constexpr float kMarkSize = 24.0f;

} // namespace

void GUISetPositionList::initGUI() {
    QLOG("Quorlin::GUISetPositionList");
    platform::ImageView* body = getImage("imgDialog");
    if (body) {
        body->setTouchEnabled(true); // taps on the body reach neither the fog nor the screen
        addTiles(body);
    }
    // Must follow addTiles, since it looks the tiles up by tag and skips those it can't find.
    markTiles();
    // The fog starts with an empty callback; afterShowGUI gives it the one that closes the dialog.
    enableFog(true, kFogOpacity, {});
}

void GUISetPositionList::addTiles(platform::Node* body) {
    const platform::Size size = body->getContentSize();
    // Centre of the first column, with the whole grid centred in the body. Ten columns, for
    // example, take 10 * 50 + 9 * 6 = 554, so in a body 600 wide the first centre is at 23 + 25 =
    // 48.
    const float left = (size.width - kColumns * kTile - (kColumns - 1) * kGap) * 0.5f + kTile * 0.5f;
    for (int position = 1; position <= UserInfo::kLastLevel; ++position) {
        auto button = platform::Button::create(kWalnut);
        if (!button) return;
        button->setScale9Enabled(true);
        button->setCapInsets({12, 12, 216, 60});
        // onButtonRelease subtracts kTileTag again to get the position, so the two must stay in
        // step.
        button->setTag(kTileTag + position);
        button->setName("tile" + std::to_string(position));
        button->setTitleFontName(SheetWidgets::kFont);
        button->setTitleFontSize(kNumberSize);
        button->setTitleText(std::to_string(position));
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({kTile, kTile});
        // Positions count from 1, rows and columns from 0. With ten columns, position 11 falls in
        // row 1, column 0, its centre 56 below that of position 1.
        const int row = (position - 1) / kColumns;
        const int column = (position - 1) % kColumns;
        button->setPosition(
            {left + column * (kTile + kGap), size.height - kGridTop - kTile * 0.5f - row * (kTile + kGap)});
        platform::Button* shown = button.get();
        body->addChild(button);
        analyzeControl(shown);
    }
}

// Safe to repeat: every property is set anew and old marks are removed. Without user info the
// tiles stay as built.
void GUISetPositionList::markTiles() {
    if (!g_userInfo) return;
    using State = SetPositionProgress::State;
    SetPositionProgress progress(*g_userInfo);
    const int next = progress.next();
    for (int position = 1; position <= UserInfo::kLastLevel; ++position) {
        platform::Button* button = tile(position);
        if (!button) continue;
        const State state = progress.state(position);
        button->loadTextureNormal(state == State::Solved ? kLacquer : kWalnut);
        platform::Color3B number = SheetWidgets::kPaper.rgb();
        if (state != State::Unsolved)
            number = SheetWidgets::kGold.rgb();
        else if (!progress.playable(position))
            number = kGreyed;
        button->setTitleColor(number);
        // The fading follows the mode, while the number's colour doesn't: a playable unsolved tile
        // keeps its light number but fades while a solution is being picked.
        const bool greyed = choosingSolution_ ? state == State::Unsolved : !progress.playable(position);
        button->setOpacity(greyed ? kGreyedOpacity : 255);

        // Without this, each switch of mode would stack another badge or ring on the tile.
        for (const char* name : {kSolvedMark, kHelpMark, kNextRing})
            button->removeChildByName(name);
        const char* mark = state == State::Solved ? kTick : state == State::SolvedWithHelp ? kLamp : nullptr;
        if (mark) {
            if (auto badge = platform::ImageView::create(mark)) {
                badge->setName(state == State::Solved ? kSolvedMark : kHelpMark);
                // Scales by width, so a picture 48 wide gets 0.5. The centre at 50 - 7.2 = 42.8
                // lets the mark overhang the corner by 4.8.
                badge->setScale(kMarkSize / badge->getContentSize().width);
                badge->setPosition({kTile - kMarkSize * 0.3f, kTile - kMarkSize * 0.3f});
                button->addChild(badge);
            }
        }
        if (position == next && state == State::Unsolved && !choosingSolution_) {
            if (auto ring = platform::ImageView::create("res/Common/focus.png")) {
                ring->setName(kNextRing);
                // A picture 64 wide comes out 58 wide, 4 past the tile on each side.
                ring->setScale((kTile + 8.0f) / 64.0f);
                ring->setPosition({kTile * 0.5f, kTile * 0.5f});
                button->addChild(ring);
            }
        }
    }
}

void GUISetPositionList::localization() {
    const auto text = [](const char* key) { return LocalizedStrings::getLocalization(key); };
    if (auto* title = getLabel("txtTitle"))
        title->setString(text(choosingSolution_ ? "SET_POSITIONS_PICK_SOLVED" : "SET_POSITIONS"));
    auto* close = getButton(kCloseTag);
    auto* solution = getButton(kSolutionTag);
    if (close) close->setTitleText(text("BTN_EXIT"));
    if (solution) solution->setTitleText(text(choosingSolution_ ? "BTN_CANCEL" : "SHOW_SOLUTION"));
    // Runs after both titles are set, as the fit depends on their texts.
    if (close && solution)
        ButtonTitle::shrinkTogether({close->getTitleRenderer(), solution->getTitleRenderer()},
                                    close->getContentSize().width - 2.0f * kTitleMargin);
}

void GUISetPositionList::customButton(platform::Button* button) {
    if (button && button->getTag() < kTileTag) ButtonTitle::standard(button);
}

void GUISetPositionList::afterShowGUI() {
    if (fog_) fog_->setCallback([this] { leave(); });
}

platform::Button* GUISetPositionList::tile(int position) const {
    if (position < 1 || position > UserInfo::kLastLevel) return nullptr;
    return getButton(kTileTag + position);
}

// Later calls do nothing, so a second press while the dialog hides can't close it twice or choose
// a tile.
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
    } else if (tag == kSolutionTag) {
        choosingSolution_ = !choosingSolution_;
        markTiles();
        localization();
    } else {
        choose(tag - kTileTag);
    }
}

void GUISetPositionList::choose(int position) {
    // A refused position leaves the dialog open and the game type unchanged.
    if (!g_logic || !g_logic->playSetPosition(position, choosingSolution_)) return;
    g_logic->setGameType(kSetPositionGame);
    leave();
    if (!g_handlerMsg) return;
    // In the room (after a win) the position is set up there; from the lobby the room is
    // joined with it.
    const bool inRoom = g_layerMgr && g_layerMgr->getMainLayerId() == LayerMgr::kRoom;
    g_handlerMsg->addMessage(inRoom ? LogicGame::INIT_CO_THE : LogicGame::JOIN_ROOM);
}
