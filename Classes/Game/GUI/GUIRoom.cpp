/*
 * Shows a game on the board and turns taps and buttons into messages for g_logic's side, whose
 * answers arrive as SCREEN_ actions in updateByAction(). Moves and selections run as chains of
 * animation callbacks, and the last callback of a move posts NEXT_TURN or GAME_DRAW, which keeps
 * the game going. The selected cells, the turn and the busy flag live in g_logic and are shared
 * with it. Pieces are found on the board by tag, which equals their index from 0 to 31. Callbacks
 * that use the room after an animation hold a weak reference to it and check that first.
 */
#include "Classes/Game/GUI/GUIRoom.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Common/Toast.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/Game/Logic/UndoPayload.h"
#include "Classes/Game/Logic/Utility.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/EaseBackIn.h"
#include "Platform/Actions/EaseBackInOut.h"
#include "Platform/Actions/EaseBackOut.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/RotateTo.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Actions/Spawn.h"
#include "Platform/Core/Director.h"
#include "Platform/Device/Device.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <cmath>

namespace {

constexpr platform::Color3B kClockIdle{246, 233, 209};
constexpr platform::Color3B kClockRunning{255, 0, 0};
// Pieces lie at their index (0 to 31) or, once moved, at their cell id (0 to 89), so 90 puts marks
// and a travelling piece above them; the effects use 100.
constexpr int kMarkZ = 90;

const char* const kSuggestMove = "res/Common/Chess/suggestMove.png";
const char* const kCaptureMark = "res/Common/Chess/effectChieuTuong.png";
const char* const kCheckMarker = "Common/Chess/effectChieuTuong.png";
// Previous point and just moved, side 0 then side 1.
const char* const kSignPictures[2][2] = {{"Common/Chess/redPrevPoint.png", "Common/Chess/redJustMove.png"},
                                         {"Common/Chess/bluePrevPoint.png", "Common/Chess/blueJustMove.png"}};

// Queues an action without a delay. Callers that need one, such as processResult(), call
// addMessage() themselves.
void post(int action, Payload data = {}) {
    g_handlerMsg->addMessage(action, std::move(data));
}

bool english() {
    // Any language other than 0 counts as English in this room.
    return g_userInfo->languageGame != 0;
}

std::string text(const char* key) {
    return LocalizedStrings::getLocalization(key);
}

// The animation names are given per language; a null sound means the effect plays without one.
struct EffectInfo {
    const char* key;
    const char* vi;
    const char* en;
    const char* sound;
};

// The entries are static, so the returned pointer stays valid. An unknown kind gives null, which
// effect2D() tests for.
const EffectInfo* effectInfo(int kind) {
    static const EffectInfo kStart{"efxStart", "batdau", "batdau_e", nullptr};
    static const EffectInfo kCheck{"efxCheck", "chieutuong", "chieutuong_e", GameSound::kGeneralChecked};
    static const EffectInfo kWin{"efxWin", "Thang", "Thang_e", GameSound::kWin};
    static const EffectInfo kLose{"efxLose", "thua", "thua_e", GameSound::kLose};
    static const EffectInfo kDraw{"efxDraw", "hoa", "hoa_e", GameSound::kDraw};
    switch (kind) {
    case GUIRoom::EFFECT_START:
        return &kStart;
    case GUIRoom::EFFECT_CHECK:
        return &kCheck;
    case GUIRoom::EFFECT_WIN:
        return &kWin;
    case GUIRoom::EFFECT_LOSE:
        return &kLose;
    case GUIRoom::EFFECT_DRAW:
        return &kDraw;
    default:
        return nullptr;
    }
}

void removeNode(const std::weak_ptr<platform::Node>& ref) {
    // An expired reference is skipped, so a mark that has already left the board can be passed
    // here again.
    if (auto node = ref.lock()) node->removeFromParent();
}

} // namespace

std::shared_ptr<GUIRoom> GUIRoom::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUIRoom>(id, layoutFile);
}

GUIRoom::GUIRoom() = default;

GUIRoom::~GUIRoom() {
    QLOG("GUI ROOM DESTROY");
    // Reached also when the layer goes away without hideGUI(); after hideGUI() this is a second
    // outRoom(). g_logic is tested because it may be gone first.
    if (g_logic) g_logic->outRoom();
}

// ---- building ----

void GUIRoom::initGUI() {
    QLOG("Quorlin::INIT GUI ROOM");
    // A control of the wrong type becomes null through the casts, and later code tests these
    // pointers before use. The button tags are the ones onButtonRelease() switches on: 1 back, 3
    // take back, 4 restart, 5 hint.
    imgBoard_ = getControl("imgBoard");
    imgStart_ = dynamic_cast<platform::Widget*>(getControl("imgStart"));
    btnUndo_ = getButton(3);
    btnHint_ = getButton(5);
    btnRestart_ = getButton(4);
    btnBack_ = getButton(1);
    lblTime_[0] = dynamic_cast<platform::Text*>(getControl("lblTime0"));
    lblTime_[1] = dynamic_cast<platform::Text*>(getControl("lblTime1"));
    txtSlogan_ = dynamic_cast<platform::Text*>(getControl("txtSlogan"));
    iconTime_ = getControl("iconTime");
    imgBgBottom_ = getControl("imgBgBottom");
    imgBG_ = getControl("imgBG");
    if (imgStart_) {
        enableTouchControl(imgStart_);
        imgStart_->setTag(kStartTag);
        imgStart_->setLocalZOrder(100);
    }
    enableKeyBack();

    // Narrow frames get 40 added to the bottom bar's y: a width of 320 is shifted, 321 is not.
    if (imgBgBottom_ && platform::Director::instance().getFrameSize().width <= 320) {
        imgBgBottom_->setPositionY(imgBgBottom_->getPositionY() + 40);
        QLOG("reset position admob");
    }

    if (imgStart_ && g_animationMgr) {
        auto efx = g_animationMgr->buildArmatureNode("efxBtnLobby");
        const auto& size = imgStart_->getContentSize();
        efx->setPosition(size.width * 0.5f, size.height * 0.5f);
        imgStart_->addChild(efx);
        efx->play("batdau", 0);
        // A weak reference: the start image owns the effect, and localization() locks it to change
        // the animation.
        startEffect_ = efx;
    }
    // Opens the start image for one tap; onControlTouchEnded() closes it and processEndGame()
    // opens it again.
    startAllowed_ = true;
    showGUI();
    QLOG("Quorlin::initGUI Room done");
}

void GUIRoom::localization() {
    // Before addPlayer() has run the list is empty, and just the slogan and the start effect
    // follow the language.
    for (const auto& ref : players_)
        if (auto p = ref.lock()) p->localization();
    auto efx = std::dynamic_pointer_cast<BaseAnimation>(startEffect_.lock());
    if (english()) {
        // Hidden because randomSlogan() sets no text unless the language is 0.
        if (txtSlogan_) txtSlogan_->setVisible(false);
        if (efx) efx->play("batdau_e", 0);
    } else {
        if (txtSlogan_) txtSlogan_->setVisible(true);
        if (efx) efx->play("batdau", 0);
    }
}

void GUIRoom::showGUI() {
    QLOG("GUIRoom::showGUI");
    setTouchEnable(true);
}

void GUIRoom::hideGUI() {
    setTouchEnable(false);
    QLOG("HIDE ROOM");
    outRoom();
}

void GUIRoom::outRoom() {
    QLOG("outroom");
    g_logic->outRoom();
}

void GUIRoom::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUIRoom::showInterstitial() {
    AdMobHandler::showFullScreen();
}

// ---- screen actions ----

void GUIRoom::updateByAction(int32_t action, const Payload& data) {
    switch (action) {
    case LogicGame::SCREEN_JOINED:
        processOpponentChosen();
        break;
    case LogicGame::SCREEN_ENTERED:
        processJoinRoom();
        break;
    case LogicGame::SCREEN_INIT_GAME:
    case LogicGame::SCREEN_INIT_GAME_FEN:
    case LogicGame::SCREEN_INIT_CO_THE:
    case LogicGame::SCREEN_INIT_CO_THE_FEN:
        processSetUp(action);
        break;
    case LogicGame::SCREEN_START:
        processStartGame();
        break;
    case LogicGame::SCREEN_SELECT:
        processSelectChess();
        break;
    case LogicGame::SCREEN_HUMAN_MOVE:
        // The cast does not check the type, so whoever sends this action must attach a GameMove. A
        // null payload stays null and the handler returns on it.
        processMoveChess(std::static_pointer_cast<GameMove>(data));
        break;
    case LogicGame::SCREEN_WRONG_MOVE:
        processWrongMove();
        break;
    case LogicGame::SCREEN_NEXT_TURN:
        processNextTurn();
        break;
    case LogicGame::SCREEN_COMPUTER_MOVE:
        processComputerMoveChess(std::static_pointer_cast<GameMove>(data));
        break;
    case LogicGame::SCREEN_UNDO:
        processUndo(data);
        break;
    case LogicGame::SCREEN_DRAW:
    case LogicGame::SCREEN_LOSE:
    case LogicGame::SCREEN_WIN:
        processResultEffect(action);
        break;
    case LogicGame::SCREEN_RESULT:
        processResult();
        break;
    case LogicGame::SCREEN_END_GAME:
        processEndGame();
        break;
    default:
        break;
    }
}

// Entry to the room: creates the players, then either offers the saved game or posts the set-up of
// a new one. Type 0 is a normal game and type 1 a set position; another type sets nothing up here.
void GUIRoom::processJoinRoom() {
    later(0.5, [] { showInterstitial(); });
    QLOG("Quorlin::processJoinRoom - gui room.");
    addPlayer();
    const int type = g_logic->getGameType();
    // The clocks read as the mode counts (down from 03:00, or up from 00:00) while the
    // continue question is open, before the set-up writes them again.
    setClockLabels(type == 0 ? kTurnSeconds : 0);
    // No game is set up yet: nothing to take back, hint or restart.
    setRequestButtons(false, false, false, true);
    if (type == 0) {
        setUpNormalGame();
    } else if (type == 1) {
        if (g_userInfo->hasFenCoThe()) {
            showSavedPosition(g_userInfo->fenCoThe());
            askContinue(LogicGame::INIT_CO_THE_WITH_FEN, LogicGame::INIT_CO_THE);
        } else {
            post(LogicGame::INIT_CO_THE);
        }
    }
}

void GUIRoom::setUpNormalGame() {
    // Normal games are saved per boss, so the test and the read must use the same bossIndex. With
    // a save the set-up waits for the player's answer; without one it is posted at once.
    if (g_userInfo->hasFEN(g_userInfo->bossIndex)) {
        showSavedPosition(g_userInfo->readFEN(g_userInfo->bossIndex));
        askContinue(LogicGame::INIT_GAME_WITH_FEN, LogicGame::INIT_GAME);
    } else {
        QLOG("Quorlin::KHONG CO VAN CU. INIT GAME MOI DE");
        post(LogicGame::INIT_GAME);
    }
}

void GUIRoom::processOpponentChosen() {
    // Another boss chosen on this screen, from the end-of-game dialog.
    if (auto p = getPlayer(1)) p->setInfo(g_userInfo->bossIndex, "");
    // A game still ending sets up the next one for this boss when its end comes
    // (processEndGame); a game already set up was set up for the boss before, at that
    // boss's strength and with that engine's first move, so it is set up again.
    if (gameEnding_)
        opponentChosen_ = true;
    else
        setUpNormalGame();
}

void GUIRoom::showSavedPosition(const std::string& fen) {
    // The player sees the game the continue question is about; the answer's set-up lays
    // the board out again.
    auto saved = GameRule::create();
    // Read into a rule object of its own, so the preview leaves g_logic's game untouched. A result
    // other than 0 or 1 draws nothing and the board stays as it was.
    const int side = saved->readFEN(fen);
    if (side == 0 || side == 1) layOutPieces(*saved);
}

void GUIRoom::askContinue(int continueAction, int newAction) {
    // The lambdas carry just the two action numbers and no pointer to the room, so the answer can
    // be handled whenever it comes. Result 1 continues the saved game and any other result starts
    // a new one.
    later(0.5, [continueAction, newAction] {
        QLOG("Quorlin::join game check fen");
        g_layerMgr->showDialogBox(text("CONTINUE_GAME"), [continueAction, newAction](int result) {
            if (result == 1) {
                QLOG("Quorlin::INIT GAME CU DE");
                post(continueAction);
            } else {
                QLOG("Quorlin::INIT GAME DE");
                post(newAction);
            }
        });
    });
}

void GUIRoom::addPlayer() {
    if (!imgBG_) return;
    // Chair 0 is the player and chair 1 the boss. The panels are appended in chair order because
    // getPlayer() uses the chair as index.
    for (int chair = 0; chair < 2; ++chair) {
        auto player = Player::create(chair);
        if (!player) continue;
        player->setPosition(getPositionPlayer(chair));
        player->localization();
        imgBG_->addChild(player, chair);
        if (chair == 0)
            player->setInfo(g_userInfo->bossLevel, text("ME"));
        else
            player->setInfo(g_userInfo->bossIndex, "");
        players_.push_back(player);
    }
}

platform::Vec2 GUIRoom::getPositionPlayer(int chair) {
    platform::Vec2 pos;
    // Without a holder named "pos0" or "pos1" the panel gets the default position.
    if (auto* holder = getControl("pos" + std::to_string(chair))) pos = holder->getPosition();
    QLOG("Position Player %d, [%.2f - %.2f]", chair, pos.x, pos.y);
    return pos;
}

// Returns null for a chair outside the list or a panel that is gone. The pointer does not keep the
// panel alive, so use it at once and do not store it.
Player* GUIRoom::getPlayer(int chair) const {
    if (chair < 0 || chair >= static_cast<int>(players_.size())) return nullptr;
    return players_[chair].lock().get();
}

void GUIRoom::processSetUp(int action) {
    const bool normal = action == LogicGame::SCREEN_INIT_GAME || action == LogicGame::SCREEN_INIT_GAME_FEN;
    // A fresh game has nothing to take back, hint or restart, and back keeps the state it had.
    // Set-ups from a saved position leave the buttons alone.
    if (action == LogicGame::SCREEN_INIT_GAME || action == LogicGame::SCREEN_INIT_CO_THE)
        setRequestButtons(false, false, false, btnBack_ && btnBack_->isEnabled());
    if (imgStart_) imgStart_->setVisible(true);
    initBoardChess();
    setClockLabels(normal ? kTurnSeconds : 0);
    if (action != LogicGame::SCREEN_INIT_CO_THE_FEN) randomSlogan();
}

void GUIRoom::setClockLabels(int seconds) {
    for (auto* label : lblTime_)
        if (label) label->setString(Utils::num2Time(seconds));
}

void GUIRoom::onControlTouchEnded(platform::Widget* sender, int tag) {
    QLOG("touch control tag id %d", tag);
    if (tag != kStartTag || !startAllowed_ || !sender) return;
    // Cleared before the bounce begins, so a quick second tap cannot post START_GAME again. The
    // message itself goes out at once and does not wait for the animation.
    startAllowed_ = false;
    std::weak_ptr<platform::Node> self = weakRef();
    sender->runAction(platform::Sequence::create(platform::ScaleTo::create(0.1f, 1.2f),
                                                 platform::ScaleTo::create(0.05f, 1.0f),
                                                 platform::CallFunc::create([this, self] {
                                                     if (!self.lock()) return;
                                                     // A tickTimer_ at or below zero keeps updateByTime()
                                                     // from counting; playerTurnTime() sets it to 1 when
                                                     // play begins.
                                                     tickTimer_ = -1.f;
                                                     sloganCounter_ = 5.f;
                                                     g_gameSound->playEffectSound(GameSound::kStartGame);
                                                 })));
    post(LogicGame::START_GAME);
}

void GUIRoom::touchButtonStart() {
    // The second way to start, through a button release with the start tag. It hides the image
    // itself and delays START_GAME by 1.2 seconds.
    if (g_logic->busy) return;
    QLOG("GUIRoom::touchButtonStart");
    tickTimer_ = -1.f;
    sloganCounter_ = 5.f;
    if (imgStart_) imgStart_->setVisible(false);
    g_handlerMsg->addMessage(LogicGame::START_GAME, 1.2f, {});
}

void GUIRoom::processStartGame() {
    if (imgStart_) imgStart_->setVisible(false);
    // The board takes taps once the start effect has ended: a move made during it would
    // lose its marks and have the computer asked twice at the effect's end.
    starting_ = true;
    // Play begins when the effect ends: the clocks restart, the old marks go and the side to move
    // gets its turn. effect2D() checks that the room still exists before it runs this.
    effect2D(EFFECT_START, [this] {
        starting_ = false;
        playerTurnTime();
        removeSignMove();
        if (g_logic->playerTurn() == 1) {
            // Side 1 is the computer: all four buttons stay off while it thinks.
            setRequestButtons(false, false, false, false);
            post(LogicGame::COMPUTER_THINK);
        } else {
            // The player opens: a hint makes sense, but no move has been made to take back or
            // restart from.
            setRequestButtons(false, true, false, true);
        }
    });
}

void GUIRoom::processNextTurn() {
    // By now playerTurn() names the side about to move, whereas in the callbacks of moveChess() it
    // still names the side that moved.
    playerTurnTime();
    if (g_logic->playerTurn() == 1) {
        Toast::makeToast(text("COMP_TURN"), 1.f, 0);
        setRequestButtons(false, false, false, false);
        post(LogicGame::COMPUTER_THINK);
    } else {
        Toast::makeToast(text("MY_TURN"), 1.f, 0);
        setRequestButtons(true, true, true, true);
    }
}

// ---- clocks, hourglass, slogans ----

void GUIRoom::playerTurnTime() {
    // The clock is per turn, not per game: both players and both labels go back to the start value
    // at each change of turn. A normal game starts from kTurnSeconds and a set position from 0.
    tickTimer_ = 1.f;
    sloganCounter_ = 5.f;
    const int seconds = g_logic->getGameType() == 0 ? kTurnSeconds : 0;
    for (const auto& ref : players_)
        if (auto p = ref.lock()) p->resetTurnTime(seconds);
    setClockLabels(seconds);
    const int turn = g_logic->playerTurn();
    for (int side = 0; side < 2; ++side)
        if (lblTime_[side]) lblTime_[side]->setColor(side == turn ? kClockRunning : kClockIdle);
}

void GUIRoom::updateByTime(float dt) {
    // Counts frame time towards whole seconds. From 1.0 with frames of 0.4 the timer goes 0.6,
    // 0.2, -0.2, so the third frame makes the tick, and the timer is then set back to 1.0.
    if (g_logic->gameState() != 1 || g_logic->gameOverFlag || tickTimer_ <= 0.f) return;
    tickTimer_ -= dt;
    if (tickTimer_ > 0.f) return;
    const int turn = g_logic->playerTurn();
    Player* player = getPlayer(turn);
    if (!player) return;
    const bool setPosition = g_logic->getGameType() == 1;
    const int seconds = setPosition ? player->incTime() : player->decTime();
    if (lblTime_[turn]) lblTime_[turn]->setString(Utils::num2Time(seconds));
    // A normal clock runs out at 0, and a set position's clock, which counts up, ends at
    // kSetPositionLimit. Returning here leaves tickTimer_ at or below zero, so GAME_OVER is posted
    // once and not on every later frame.
    if (seconds < 1 || (setPosition && seconds >= kSetPositionLimit)) {
        post(LogicGame::GAME_OVER);
        return;
    }
    tickTimer_ = 1.f;
    // Counts ticks, not frames: after five the hourglass turns and a new slogan is drawn.
    sloganCounter_ -= 1.f;
    if (sloganCounter_ <= 0.f) {
        sloganCounter_ = 5.f;
        playEfxTime();
        randomSlogan();
    }
}

void GUIRoom::playEfxTime() {
    if (!iconTime_) return;
    // Each call adds half a turn and moves the icon 5 up or down in turn. At 0 degrees it goes to
    // 180 and y + 5; at 180 it goes to 360 and y - 5, and 360 % 360 is 0, so the next call starts
    // over at the original height.
    const int angle = static_cast<int>(iconTime_->getRotation()) % 360;
    const float y = iconTime_->getPositionY() + (angle != 0 ? -5.f : 5.f);
    iconTime_->runAction(platform::Sequence::create(
        platform::EaseBackIn::create(platform::ScaleTo::create(0.2f, 1.5f, 0.5f)),
        platform::EaseBackOut::create(platform::ScaleTo::create(0.2f, 1.f)),
        platform::Spawn::create(
            platform::EaseBackInOut::create(platform::RotateTo::create(0.3f, angle + 180.f)),
            platform::MoveTo::create(0.3f, {iconTime_->getPositionX(), y}))));
}

void GUIRoom::randomSlogan() {
    if (g_userInfo->languageGame != 0 || !txtSlogan_) return;
    // The number completes the key: a draw of 7 reads "SLOGAN7". A change in the number of slogan
    // texts must be matched in this range.
    txtSlogan_->setString(LocalizedStrings::getLocalization("SLOGAN" + std::to_string(Utils::random(1, 28))));
}

// ---- effects and results ----

void GUIRoom::effect2D(int kind, std::function<void()> onEnd) {
    // Plays one effect in the middle of the board and calls onEnd when it completes. With an
    // unknown kind or no board it returns without calling onEnd.
    const EffectInfo* info = effectInfo(kind);
    if (!info || !imgBoard_) return;
    auto efx = g_animationMgr->buildArmatureNode(info->key);
    const auto& size = imgBoard_->getContentSize();
    efx->setPosition(size.width * 0.5f, size.height * 0.5f);
    imgBoard_->addChild(efx, 100);
    efx->showFog();
    std::weak_ptr<platform::Node> self = weakRef();
    // onEnd often captures the bare room pointer, so the weak reference is checked here, for all
    // callers. The callback is set before play() so that the end of the animation finds it.
    efx->setCallBack([self, onEnd] {
        if (self.lock() && onEnd) onEnd();
    });
    efx->play(english() ? info->en : info->vi, 1);
    if (kind == EFFECT_CHECK && g_userInfo->enableVibrate == 1) platform::Device::vibrate(0.5f);
    if (info->sound) g_gameSound->playEffectSound(info->sound);
    // An effect whose animation is missing never completes: the game goes on without it
    // instead of waiting for ever.
    if (!efx->isPlaying()) {
        QLOG("effect %s has no animation %s", info->key, english() ? info->en : info->vi);
        // Emptied before the effect is removed, so onEnd can come from the later() call alone and
        // not twice. Going through later() lets the caller finish its own lines first, such as
        // showCheckGeneral() in moveChess().
        efx->setCallBack({});
        efx->removeFromParent();
        later(0.0, [onEnd] {
            if (onEnd) onEnd();
        });
    }
}

void GUIRoom::processResultEffect(int action) {
    // Stays set until processEndGame(). In between, a newly chosen boss is just noted in
    // opponentChosen_, since a set-up now would be overtaken by the one that follows END_GAME.
    gameEnding_ = true;
    if (btnBack_) btnBack_->setEnabled(true);
    Toast::removeToast();
    const int kind = action == LogicGame::SCREEN_DRAW   ? EFFECT_DRAW
                     : action == LogicGame::SCREEN_LOSE ? EFFECT_LOSE
                                                        : EFFECT_WIN;
    // A set position goes straight to END_GAME; a normal game goes through RESULT_GAME, whose
    // answer brings up the result dialog.
    effect2D(kind, [] { post(g_logic->getGameType() != 0 ? LogicGame::END_GAME : LogicGame::RESULT_GAME); });
}

void GUIRoom::processResult() {
    later(0.5, [] { showInterstitial(); });
    g_layerMgr->showEndGame();
    // Queued together with the dialog and not tied to its closing: the room starts clearing up for
    // the next game 3 seconds later.
    g_handlerMsg->addMessage(LogicGame::END_GAME, 3.f, {});
}

void GUIRoom::processEndGame() {
    // Copied before both flags are cleared, because the choice of the next set-up below still
    // needs it.
    const bool chosen = opponentChosen_;
    gameEnding_ = opponentChosen_ = false;
    Toast::removeToast();
    startAllowed_ = true;
    endGame();
    removeSignMove();
    removeCheckGeneral();
    // A won normal game may have raised the boss progress: the player's panel shows it.
    if (Player* me = getPlayer(0)) me->setInfo(g_userInfo->bossLevel, text("ME"));
    // A boss chosen while the game ended may have a saved game to offer.
    if (g_logic->getGameType() == 1)
        post(LogicGame::INIT_CO_THE);
    else if (chosen)
        setUpNormalGame();
    else
        post(LogicGame::INIT_GAME);
}

void GUIRoom::endGame() {
    // Brings the clocks, the start image and the buttons back to the state before a game. The
    // labels read 0 for a set position and kTurnSeconds otherwise, in the idle colour for both
    // sides.
    tickTimer_ = 1.f;
    sloganCounter_ = 5.f;
    for (const auto& ref : players_)
        if (auto p = ref.lock()) p->resetTurnTime(kTurnSeconds);
    setClockLabels(g_logic->getGameType() == 1 ? 0 : kTurnSeconds);
    for (auto* label : lblTime_)
        if (label) label->setColor(kClockIdle);
    if (imgStart_) imgStart_->setVisible(true);
    setRequestButtons(false, false, false, true);
}

// ---- buttons ----

void GUIRoom::setRequestButtons(bool undo, bool hint, bool restart, bool back) {
    if (btnUndo_) btnUndo_->setEnabled(undo);
    if (btnHint_) btnHint_->setEnabled(hint);
    if (btnRestart_) btnRestart_->setEnabled(restart);
    if (btnBack_) btnBack_->setEnabled(back);
}

void GUIRoom::enableButtons() {
    // hintsLeft may be 0 and the hint button still works; it is -1 that switches it off.
    // onButtonRelease() tests the same limit.
    setRequestButtons(g_logic->avaiableUndo(), g_userInfo->hintsLeft >= 0, true, true);
}

bool GUIRoom::canRequest() const {
    // Take back, restart and hint need a running game (state 1), the player's own turn and an idle
    // logic. It is tested at the release because a button can still be enabled while the logic is
    // busy.
    return g_logic->gameState() == 1 && g_logic->playerTurn() == 0 && !g_logic->busy;
}

void GUIRoom::onButtonRelease(platform::Widget* /*sender*/, int tag) {
    std::weak_ptr<platform::Node> self = weakRef();
    // The first take back or hint of a run asks about the ad first.
    auto offerFirst = [this, self](std::function<void()> goOn) {
        if (g_userInfo->hintOfferShown != 0) {
            goOn();
            return;
        }
        // Set before the question is answered, so it is asked once even if the player declines:
        // after a first take back has asked, a later hint runs directly.
        g_userInfo->hintOfferShown = 1;
        // goOn is copied into the dialog's callback because offerFirst has returned by the time
        // the answer comes. An answer other than 1 drops the request and gives the buttons back.
        g_layerMgr->showDialogBox(text("POPUP_ADMOB"), [this, self, goOn](int result) {
            if (!self.lock()) return;
            if (result == 1)
                goOn();
            else
                enableButtons();
        });
    };
    switch (tag) {
    case 1:
        g_gameSound->playEffectSound(GameSound::kDoorBell);
        onBackKeyPress();
        break;
    case 3:
        if (!canRequest()) break;
        // Switched off before the offer, so no second request can start while the question is
        // open. processUndo() enables them again, or enableButtons() if the player declines.
        setRequestButtons(false, false, false, false);
        offerFirst([this] { undo(); });
        break;
    case 4:
        if (!canRequest()) break;
        g_layerMgr->showDialogBox(text("ASK_RESTART_GAME"), [](int result) {
            if (result == 1) post(LogicGame::RESTART);
        });
        break;
    case 5:
        QLOG("gameState %d playerTurn %d", g_logic->gameState(), g_logic->playerTurn());
        if (!canRequest()) break;
        setRequestButtons(false, false, false, false);
        if (g_userInfo->hintsLeft < 0) {
            Toast::makeToast(text("HINT_LIMIT"), 2.f, 0);
            // No message is posted on this path, so nothing else would turn the buttons back on.
            enableButtons();
            break;
        }
        offerFirst([this] { hint(); });
        break;
    case 6:
        g_layerMgr->showGUISetting();
        break;
    case kStartTag:
        touchButtonStart();
        break;
    default:
        break;
    }
}

void GUIRoom::undo() {
    // Changes nothing on the board yet: the pieces go back when SCREEN_UNDO arrives in
    // processUndo().
    post(LogicGame::UNDO);
    showInterstitial();
}

void GUIRoom::hint() {
    post(LogicGame::HINT);
    // A piece the player had raised is put down, and its move marks go when it has landed.
    if (auto chess = currentChess_.lock()) {
        std::weak_ptr<platform::Node> self = weakRef();
        chess->down([this, self] {
            if (self.lock()) removeSuggest();
        });
    }
    showInterstitial();
}

void GUIRoom::onBackKeyPress() {
    const int state = g_logic->gameState();
    // In states 1 and 2 the player is asked first; in other states the room is left at once.
    if (state == 1 || state == 2) {
        // While the logic is busy the key does nothing, so leaving cannot cut into a step under
        // way.
        if (g_logic->busy) return;
        const bool normal = g_logic->getGameType() == 0;
        std::weak_ptr<platform::Node> self = weakRef();
        g_layerMgr->showDialogBox(text(normal ? "ASK_SAVE_GAME" : "ASK_QUIT_GAME"),
                                  [this, self, normal](int result) {
                                      if (!self.lock()) return;
                                      // A normal game is saved whenever the turn comes back, so it is left
                                      // either way; a set position stays unless the player confirms.
                                      if (result == 1 || normal) leaveRoom();
                                  });
        return;
    }
    leaveRoom();
}

void GUIRoom::leaveRoom() {
    // The logic leaves the game before the lobby is shown.
    hideGUI();
    g_layerMgr->showLobby();
    // The timer is set on g_handlerMsg and its lambda captures nothing of the room, since the room
    // may be gone half a second later.
    if (g_userInfo->avaiableRateApp()) g_handlerMsg->setTimeout([] { g_layerMgr->showVote(); }, 0.5);
}

// ---- the board: layout and taps ----

void GUIRoom::initBoardChess() {
    // The move marks are removed separately because layOutPieces() clears just the children tagged
    // 0 to 31.
    removeSuggest();
    layOutPieces(*g_logic->getGameRule());
}

void GUIRoom::layOutPieces(const GameRule& rule) {
    if (!imgBoard_) return;
    // Repeated per tag, since removeChildByTag() may meet more than one child with the same index.
    for (int index = 0; index < 32; ++index)
        while (imgBoard_->getChildByTag(index))
            imgBoard_->removeChildByTag(index);
    // The board has 10 rows of 9 points, hence 90 cells. A cell whose index is outside 0 to 31
    // holds no piece to draw. The index becomes both tag and z order, and getChessByIndex()
    // depends on the tag.
    for (int cell = 0; cell < 90; ++cell) {
        const int index = rule.getCell(cell)->getIndex();
        if (index < 0 || index > 31) continue;
        auto chess = Chess::create();
        chess->setChess(index);
        chess->setTag(index);
        const auto pos = Utility::getPosByCellId(cell);
        chess->setPosition(pos.x, pos.y);
        imgBoard_->addChild(chess, index);
    }
}

bool GUIRoom::onTouchBegan(platform::Touch& touch) {
    return onTouchBoardBegan(touch);
}

void GUIRoom::onTouchMoved(platform::Touch& /*touch*/) {}

void GUIRoom::onTouchEnded(platform::Touch& touch) {
    onTouchBoardEnded(touch);
}

bool GUIRoom::onTouchBoardBegan(platform::Touch& touch) {
    if (!imgBoard_ || !imgBoard_->hitTest(touch.getLocation())) return false;
    QLOG("BEGAN TOUCH");
    return true;
}

void GUIRoom::onTouchBoardEnded(platform::Touch& touch) {
    QLOG("GameState %d PlayerTurn %d", g_logic->gameState(), g_logic->playerTurn());
    // Taps count just in a running game, on the player's turn, with the logic idle and the start
    // effect over. The tapped cell goes out as a shared int, and the logic decides whether it is a
    // selection or a move.
    if (g_logic->gameState() != 1 || g_logic->playerTurn() != 0 || g_logic->busy || starting_) return;
    post(LogicGame::SELECT_CHESS, std::make_shared<int>(getChessIdByTouch(touch.getLocation())));
}

int GUIRoom::getChessIdByTouch(const platform::Vec2& point) const {
    if (!imgBoard_) return -1;
    const platform::Vec2 q = imgBoard_->convertToNodeSpace(point);
    const auto cell = Utility::getCellSize();
    // 51 and 53 are the centre of row 0 and column 0 in board coordinates; taking off half a cell
    // gives the edge where counting starts. With a cell 60 wide, for example, x = 113 gives (113 -
    // 23) / 60 = 1.5, so column 1.
    const int row = static_cast<int>((q.y - (51.f - cell.y / 2.f)) / cell.y);
    const int col = static_cast<int>((q.x - (53.f - cell.x / 2.f)) / cell.x);
    return Utility::getIdByRowCol(row, col);
}

platform::Vec2 GUIRoom::getWorldPosOfCell(int cellId) const {
    if (!imgBoard_) return {};
    const auto pos = Utility::getPosByCellId(cellId);
    return imgBoard_->convertToWorldSpace({pos.x, pos.y});
}

Chess* GUIRoom::getChessByIndex(int index) const {
    // The cast gives null for a child that has the tag but is not a piece.
    return imgBoard_ ? dynamic_cast<Chess*>(imgBoard_->getChildByTag(index)) : nullptr;
}

Chess* GUIRoom::getCurrentChess() const {
    return currentChess_.lock().get();
}

std::shared_ptr<Chess> GUIRoom::chessOnCell(int cellId) const {
    // Goes from the cell to the logic's piece index and from there to the sprite with that tag. An
    // invalid cell or one without a sprite gives null.
    if (!LogicGame::validCellId(cellId)) return nullptr;
    Chess* chess = getChessByIndex(g_logic->getCell(cellId)->getIndex());
    return chess ? std::static_pointer_cast<Chess>(chess->sharedRef()) : nullptr;
}

// ---- selection ----

void GUIRoom::processSelectChess() {
    LogicGame& logic = *g_logic;
    std::weak_ptr<platform::Node> self = weakRef();
    auto current = currentChess_.lock();
    // A selectedTo of -1 means this is the first choice: the piece on selectedFrom is raised and
    // its moves are marked.
    if (logic.selectedTo == -1) {
        currentChess_ = chessOnCell(logic.selectedFrom);
        if (auto chess = currentChess_.lock()) chess->up({});
        showSuggest();
        return;
    }
    if (!current) {
        // Nothing on screen to put down: take the new piece at once.
        logic.selectedFrom = logic.selectedTo;
        // Makes the second choice the first one: 20 and 25 become 25 and -1. The call below
        // therefore ends in the branch above and goes no deeper.
        logic.selectedTo = -1;
        processSelectChess();
        return;
    }
    // The raised piece was tapped again: it dips and rises, and the selection and its marks stay.
    // selectedTo returns to -1 when it is up.
    if (logic.selectedTo == logic.selectedFrom) {
        std::weak_ptr<Chess> ref = current;
        current->down([ref, self] {
            auto chess = ref.lock();
            if (!chess || !self.lock()) return;
            chess->up([] { g_logic->selectedTo = -1; });
        });
        return;
    }
    // Another piece was chosen: the old one goes down, its marks go, then the new one rises.
    // selectedTo must keep its value until chessOnCell() has read it.
    current->down([this, self] {
        if (!self.lock()) return;
        removeSuggest();
        currentChess_ = chessOnCell(g_logic->selectedTo);
        auto next = currentChess_.lock();
        auto done = [this, self] {
            if (!self.lock()) return;
            // Shifted before showSuggest(), which reads selectedFrom: 20 and 22 become 22 and -1.
            g_logic->selectedFrom = g_logic->selectedTo;
            g_logic->selectedTo = -1;
            showSuggest();
        };
        if (next)
            next->up(done);
        else
            done();
    });
}

void GUIRoom::showSuggest() {
    if (!imgBoard_) return;
    const int from = g_logic->selectedFrom;
    for (const auto& move : g_logic->legalMoves) {
        // legalMoves covers the whole side, so it is narrowed to moves from the selected cell. An
        // occupied target gets the capture mark and an empty one the plain mark.
        if (!move->validMove() || move->from()->getCellId() != from) continue;
        auto mark = platform::Sprite::create(move->to()->isEmpty() ? kSuggestMove : kCaptureMark);
        if (!mark) continue;
        const auto pos = Utility::getPosByCellId(move->to()->getCellId());
        mark->setPosition(pos.x, pos.y);
        imgBoard_->addChild(mark, kMarkZ);
        suggests_.push_back(mark);
    }
}

void GUIRoom::removeSuggest() {
    for (const auto& mark : suggests_)
        removeNode(mark);
    suggests_.clear();
}

void GUIRoom::processWrongMove() {
    if (auto chess = currentChess_.lock()) {
        std::weak_ptr<Chess> ref = chess;
        chess->shake([ref] {
            if (auto c = ref.lock()) c->down({});
        });
    } else {
        // With no raised piece there is nothing to shake, so the selection is simply cleared.
        g_logic->selectedFrom = g_logic->selectedTo = -1;
    }
    removeSuggest();
}

// ---- moves ----

void GUIRoom::processMoveChess(const std::shared_ptr<GameMove>& move) {
    if (!move) return;
    currentChess_.reset();
    if (Chess* chess = getChessByIndex(move->from()->getIndex()))
        currentChess_ = std::static_pointer_cast<Chess>(chess->sharedRef());
    // The index of the target cell is -1 when it is empty, which moveChess() reads as no capture.
    moveChess(move->to()->getIndex());
    g_gameSound->playChessSound(move->from()->getChessId(), move->to()->getChessId());
    removeCheckGeneral();
    removeSuggest();
    // playerTurn() is still the mover here, so the mover's previous marks go while the opponent's
    // last move stays marked.
    hideSignMove();
}

void GUIRoom::processComputerMoveChess(const std::shared_ptr<GameMove>& move) {
    if (!move) return;
    QLOG("from index %d", move->from()->getIndex());
    currentChess_.reset();
    Chess* chess = getChessByIndex(move->from()->getIndex());
    if (!chess) return;
    currentChess_ = std::static_pointer_cast<Chess>(chess->sharedRef());
    std::weak_ptr<platform::Node> self = weakRef();
    // Copied out now, so the callback after the lift does not depend on the move's cells still
    // reading the same.
    const int captured = move->to()->getIndex();
    const int mover = move->from()->getChessId();
    const int target = move->to()->getChessId();
    // The player's piece was already raised by the selection; the computer's piece has to be
    // lifted first, and the rest follows as in processMoveChess().
    chess->up([this, self, captured, mover, target] {
        if (!self.lock()) return;
        moveChess(captured);
        g_gameSound->playChessSound(mover, target);
        removeCheckGeneral();
        removeSuggest();
        hideSignMove();
    });
}

void GUIRoom::moveChess(int capturedIndex) {
    auto chess = currentChess_.lock();
    if (!chess) {
        // Without a sprite there is nothing to animate, but the next step must still be posted or
        // the game would stop here.
        drawTest();
        return;
    }
    // Kept as copies because the landing step resets the selection in g_logic.
    const int from = g_logic->selectedFrom;
    const int to = g_logic->selectedTo;
    chess->setLocalZOrder(kMarkZ);
    const auto dest = Utility::getPosByCellId(to);
    std::weak_ptr<platform::Node> self = weakRef();
    std::weak_ptr<Chess> ref = chess;
    // Runs when the piece is above its target: the captured piece leaves the board first, then the
    // mover comes down, so the two are not seen on one cell.
    auto arrived = [this, self, ref, capturedIndex, from, to] {
        if (!self.lock()) return;
        if (capturedIndex != -1 && imgBoard_) {
            if (Chess* victim = getChessByIndex(capturedIndex)) victim->removeFromParent();
        }
        auto piece = ref.lock();
        auto landed = [this, self, ref, from, to] {
            if (!self.lock()) return;
            // Down from kMarkZ to the cell id, 0 to 89, so marks lie above the piece again.
            if (auto c = ref.lock()) c->setLocalZOrder(to);
            addSignMarks(g_logic->playerTurn(), from, to);
            g_logic->selectedFrom = g_logic->selectedTo = -1;
            auto history = g_logic->getGameRule()->getHistory();
            // The flag on the last move is used here as check, not as the end: the check effect
            // plays and the game goes on through drawTest() when it completes.
            if (!history->isEmpty() && history->back()->isCheckMate()) {
                effect2D(EFFECT_CHECK, [this] { drawTest(); });
                // playerTurn() is still the mover, so 1 - playerTurn() is the side in check: after
                // a move by side 0 the king of side 1 is marked.
                showCheckGeneral(g_logic->getGameRule()->getPosKing(1 - g_logic->playerTurn()));
            } else {
                drawTest();
            }
        };
        if (piece)
            piece->down(landed);
        else
            landed();
    };
    chess->runAction(platform::Sequence::create(
        platform::MoveTo::create(Utility::durationTimeMove(from, to), {dest.x, dest.y}),
        platform::CallFunc::create(arrived)));
}

void GUIRoom::drawTest() {
    // The last step of a move. Exactly one of the two messages goes out, so a draw is not followed
    // by another turn.
    post(g_logic->getGameRule()->canDraw() ? LogicGame::GAME_DRAW : LogicGame::NEXT_TURN);
}

// ---- marks ----

void GUIRoom::addSignMarks(int side, int fromCell, int toCell) {
    if (!imgBoard_ || side < 0 || side > 1) return;
    const int cells[2] = {fromCell, toCell};
    for (int k = 0; k < 2; ++k) {
        removeNode(signMarks_[side * 2 + k]);
        // Two slots per side: side * 2 is the cell left and side * 2 + 1 the cell reached, so side
        // 1's target is slot 3. The old mark is dropped before the new one is checked, so an
        // invalid cell leaves the slot empty.
        signMarks_[side * 2 + k].reset();
        auto mark = platform::Sprite::create(kSignPictures[side][k]);
        if (!mark || !LogicGame::validCellId(cells[k])) continue;
        const auto pos = Utility::getPosByCellId(cells[k]);
        mark->setPosition(pos.x, pos.y);
        imgBoard_->addChild(mark);
        signMarks_[side * 2 + k] = mark;
    }
}

void GUIRoom::showSignMove() {
    addSignMarks(g_logic->playerTurn(), g_logic->selectedFrom, g_logic->selectedTo);
}

void GUIRoom::hideSignMove() {
    // Clears the two slots of the side to move; removeSignMove() clears all four.
    const int side = g_logic->playerTurn();
    if (side < 0 || side > 1) return;
    for (int k = 0; k < 2; ++k) {
        removeNode(signMarks_[side * 2 + k]);
        signMarks_[side * 2 + k].reset();
    }
}

void GUIRoom::removeSignMove() {
    for (auto& mark : signMarks_) {
        removeNode(mark);
        mark.reset();
    }
}

int GUIRoom::getSignMarkCount() const {
    int n = 0;
    for (const auto& mark : signMarks_)
        n += mark.expired() ? 0 : 1;
    return n;
}

void GUIRoom::showCheckGeneral(int cellId) {
    if (!imgBoard_ || !LogicGame::validCellId(cellId)) return;
    // At most one check marker is on the board. An invalid cell returns above and leaves the
    // present marker in place.
    removeCheckGeneral();
    auto marker = platform::Sprite::create(kCheckMarker);
    if (!marker) return;
    const auto pos = Utility::getPosByCellId(cellId);
    marker->setPosition(pos.x, pos.y);
    imgBoard_->addChild(marker, kMarkZ);
    checkMarker_ = marker;
}

void GUIRoom::removeCheckGeneral() {
    removeNode(checkMarker_);
    checkMarker_.reset();
}

// ---- take back ----

void GUIRoom::processUndo(const Payload& data) {
    // The cast is unchecked, so the action must carry an UndoPayload. With a null one no piece
    // moves, but the selection, buttons and busy flag are still reset.
    auto payload = std::static_pointer_cast<UndoPayload>(data);
    std::weak_ptr<platform::Node> self = weakRef();
    if (auto chess = currentChess_.lock()) {
        chess->down([this, self] {
            if (self.lock()) removeSuggest();
        });
    } else {
        removeSuggest();
    }
    if (payload && imgBoard_) {
        for (const auto& move : payload->undoneMoves) {
            const int fromCell = move->from()->getCellId();
            const int toCell = move->to()->getCellId();
            // moveChess() took the captured sprite off the board, so a new one is made. For a move
            // from cell 30 to 39 that captured index 12, piece 12 reappears on 39 and the mover
            // goes back from 39 to 30.
            if (!move->to()->isEmpty()) {
                const int index = move->to()->getIndex();
                auto back = Chess::create();
                back->setChess(index);
                back->setTag(index);
                const auto pos = Utility::getPosByCellId(toCell);
                back->setPosition(pos.x, pos.y);
                imgBoard_->addChild(back, index);
            }
            // The returned piece has the captured index; the mover is found by its own.
            for (const auto& child : imgBoard_->getChildren()) {
                // The board also holds marks and effects, which the cast skips.
                auto* chess = dynamic_cast<Chess*>(child.get());
                if (chess && chess->getTag() == move->from()->getIndex()) {
                    chess->undoMove(toCell, fromCell);
                    break;
                }
            }
        }
    }
    g_gameSound->playEffectSound(GameSound::kChessMove);
    removeSignMove();
    if (payload) {
        // All marks were removed just above, so an expired first slot means the side has none yet.
        // The first listed move of each side therefore wins: for player 1 that is slot 2, and a
        // later move of the same side is ignored.
        for (const auto& move : payload->lastMoves)
            if (signMarks_[move->from()->getPlayerId() * 2].expired())
                addSignMarks(move->from()->getPlayerId(), move->from()->getCellId(), move->to()->getCellId());
    }
    g_logic->selectedFrom = g_logic->selectedTo = -1;
    setRequestButtons(g_logic->avaiableUndo(), g_userInfo->hintsLeft >= 0, true, true);
    // Released last: until then onTouchBoardEnded() and canRequest() refuse input, so the player
    // returns to a cleared selection and updated buttons.
    g_logic->busy = false;
}
