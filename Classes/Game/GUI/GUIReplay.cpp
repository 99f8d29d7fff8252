#include "Classes/Game/GUI/GUIReplay.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/MoveListText.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Scene/Touch.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace {

GameRecord& pendingGame() {
    static GameRecord game;
    return game;
}

// The record's first `plies` moves.
GameRecord firstMoves(const GameRecord& record, size_t plies) {
    GameRecord out = record;
    out.moves.resize(std::min(plies, record.moves.size()));
    return out;
}

} // namespace

std::shared_ptr<GUIReplay> GUIReplay::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUIReplay>(id, layoutFile);
}

void GUIReplay::setGame(GameRecord record) {
    pendingGame() = std::move(record);
}

void GUIReplay::open(GameRecord record) {
    setGame(std::move(record));
    if (g_layerMgr) g_layerMgr->replaceScene(LayerMgr::kReplay);
}

bool GUIReplay::english() const {
    return !g_userInfo || g_userInfo->languageGame != 0;
}

void GUIReplay::initGUI() {
    game_ = pendingGame();
    platform::Node* board = getControl("imgBoard");
    boardView_.attach(board, BoardGeometry::ofScreen());
    txtTitle_ = dynamic_cast<platform::Text*>(getControl("txtTitle"));
    txtMove_ = dynamic_cast<platform::Text*>(getControl("txtMove"));
    btnAuto_ = getButton(kAuto);
    if (platform::Node* place = getControl("pMoves"))
        moveList_.attach(board, place->getParent(), {place->getPositionX(), place->getPositionY()});
    for (auto* button : {moveList_.button(), moveList_.copyGameButton(), moveList_.copyPositionButton()})
        if (button) analyzeControl(button);
    enableKeyBack();
    setTouchEnable(true);
    // A review begins where the game ended.
    showPly(game_.moves.size());
}

void GUIReplay::localization() {
    moveList_.setEnglish(english());
    if (btnAuto_)
        btnAuto_->setTitleText(LocalizedStrings::getLocalization(autoPlay_ ? "REPLAY_PAUSE" : "REPLAY_AUTO"));
    if (txtTitle_) {
        const std::string date = game_.tag("Date");
        txtTitle_->setString(game_.tag("Red") + " - " + game_.tag("Black") +
                             (date.empty() ? "" : "   " + date) + "   " + game_.result);
    }
    showPly(ply_);
}

void GUIReplay::showPly(size_t ply) {
    ply_ = std::min(ply, game_.moves.size());
    FastBoard position;
    std::string error;
    if (!game_.positionAfter(ply_, position, error)) return;
    GameRule rule;
    if (rule.readFEN(position.fen()) < 0) return;
    boardView_.layOut(rule);
    boardView_.marks().clearLastMoves();
    const GameRecord shown = firstMoves(game_, ply_);
    moveList_.show(shown);
    std::string text = LocalizedStrings::getLocalization("REPLAY_START");
    if (ply_ > 0) {
        int from = 0, to = 0;
        if (Notation::parseMoveText(game_.moves[ply_ - 1], from, to))
            boardView_.marks().showLastMove(1 - position.sideToMove(), from, to);
        const auto rows =
            MoveListText::rows(shown, english() ? MoveNotation::Style::Wxf : MoveNotation::Style::Vietnamese);
        if (!rows.empty()) {
            const auto& last = rows.back();
            text = std::to_string(last.number) + ". " + (last.black.empty() ? last.red : "... " + last.black);
        }
    }
    if (txtMove_) txtMove_->setString(text);
}

void GUIReplay::setAuto(bool on) {
    autoPlay_ = on && ply_ < game_.moves.size();
    autoTime_ = 0.f;
    if (btnAuto_)
        btnAuto_->setTitleText(LocalizedStrings::getLocalization(autoPlay_ ? "REPLAY_PAUSE" : "REPLAY_AUTO"));
}

void GUIReplay::updateByTime(float dt) {
    if (!autoPlay_) return;
    autoTime_ += dt;
    if (autoTime_ < kAutoSeconds) return;
    autoTime_ -= kAutoSeconds;
    showPly(ply_ + 1);
    if (ply_ >= game_.moves.size()) setAuto(false);
}

void GUIReplay::onButtonRelease(platform::Widget* /*sender*/, int tag) {
    switch (tag) {
    case kBack:
        onBackKeyPress();
        return;
    case kFirst:
        setAuto(false);
        showPly(0);
        return;
    case kPrevious:
        setAuto(false);
        if (ply_ > 0) showPly(ply_ - 1);
        return;
    case kNext:
        setAuto(false);
        showPly(ply_ + 1);
        return;
    case kLast:
        setAuto(false);
        showPly(game_.moves.size());
        return;
    case kAuto:
        // From the end, automatic play starts again from the beginning.
        if (!autoPlay_ && ply_ >= game_.moves.size()) showPly(0);
        setAuto(!autoPlay_);
        return;
    case MoveListPanel::kToggleTag:
        moveList_.show(firstMoves(game_, ply_));
        moveList_.toggle();
        return;
    case MoveListPanel::kCopyGameTag:
        MoveListPanel::copy(true, game_);
        return;
    case MoveListPanel::kCopyPositionTag:
        MoveListPanel::copy(false, firstMoves(game_, ply_));
        return;
    default:
        return;
    }
}

void GUIReplay::onBackKeyPress() {
    if (g_gameSound) g_gameSound->playEffectSound(GameSound::kDoorBell);
    if (g_layerMgr) g_layerMgr->showLobby();
}

bool GUIReplay::onTouchBegan(platform::Touch& touch) {
    moveListTouch_ = moveList_.touchBegan(touch.getLocation());
    return moveListTouch_;
}

void GUIReplay::onTouchMoved(platform::Touch& touch) {
    if (moveListTouch_) moveList_.touchMoved(touch.getLocation());
}

void GUIReplay::onTouchEnded(platform::Touch& /*touch*/) {
    if (moveListTouch_) moveList_.touchEnded();
    moveListTouch_ = false;
}
