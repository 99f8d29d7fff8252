#include "Classes/Game/GUI/GUIReplay.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/GUIBossLevel.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneEvaluator.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/Game/Logic/MoveListText.h"
#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Scene/Touch.h"
#include "Platform/Tasks/TaskPool.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <cstdio>

namespace {

GameRecord& pendingGame() {
    static GameRecord game;
    return game;
}

GameAnalysis::EvaluatorFactory& evaluatorFactory() {
    static GameAnalysis::EvaluatorFactory factory;
    return factory;
}

GameAnalysis::EvaluatorFactory factoryInUse() {
    if (evaluatorFactory()) return evaluatorFactory();
    return [] { return std::make_unique<CraneEvaluator>(); };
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

void GUIReplay::setEvaluatorFactory(GameAnalysis::EvaluatorFactory factory) {
    evaluatorFactory() = std::move(factory);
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
    // The player's own pieces at the bottom, as in the room the game was played in.
    boardView_.attach(board, BoardGeometry::ofScreen(game_.playerColour() == 1));
    txtTitle_ = dynamic_cast<platform::Text*>(getControl("txtTitle"));
    txtMove_ = dynamic_cast<platform::Text*>(getControl("txtMove"));
    txtMoveChinese_ = dynamic_cast<platform::Text*>(getControl("txtMoveChinese"));
    btnAuto_ = getButton(kAuto);
    btnAnalyse_ = getButton(kAnalyse);
    btnPlayFrom_ = getButton(kPlayFrom);
    if (platform::Node* place = getControl("pGraph"))
        graph_.attach(place->getParent(), {place->getPositionX(), place->getPositionY()}, 680.f, 54.f);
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
    const bool analysing = analysis_ && !analysis_->finished();
    if (btnAnalyse_)
        btnAnalyse_->setTitleText(LocalizedStrings::getLocalization(analysing ? "ANALYSE_STOP" : "ANALYSE"));
    if (btnPlayFrom_) btnPlayFrom_->setTitleText(LocalizedStrings::getLocalization("PLAY_FROM_HERE"));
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
    std::string chinese;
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
        const auto inChinese = english() ? MoveListText::rows(shown, MoveNotation::Style::Chinese)
                                         : std::vector<MoveListText::Row>{};
        if (!inChinese.empty())
            chinese = inChinese.back().black.empty() ? inChinese.back().red : inChinese.back().black;
    }
    for (const auto& m : mistakes_) {
        if (ply_ == 0 || m.ply != ply_ - 1) continue;
        FastBoard before;
        FastBoard::Move best;
        std::string unused;
        if (!game_.positionAfter(m.ply, before, unused) ||
            !MoveNotation::readCoordinates(before, m.best, best, unused))
            break;
        const auto style = english() ? MoveNotation::Style::Wxf : MoveNotation::Style::Vietnamese;
        char loss[16];
        std::snprintf(loss, sizeof loss, "%.1f", m.loss / 100.0);
        text += "   -" + std::string(loss) + "  " + LocalizedStrings::getLocalization("ANALYSE_BETTER") +
                " " + MoveNotation::write(before, best, style);
        boardView_.marks().showTargets({{best.from, false}, {best.to, before.at(best.to) != 0}});
        break;
    }
    if (txtMove_) txtMove_->setString(text);
    if (txtMoveChinese_) txtMoveChinese_->setString(chinese);
    drawGraph();
}

std::string GUIReplay::moveText() const {
    return txtMove_ ? txtMove_->getString() : std::string();
}

std::string GUIReplay::moveChineseText() const {
    return txtMoveChinese_ ? txtMoveChinese_->getString() : std::string();
}

void GUIReplay::toggleAnalysis() {
    if (analysis_ && !analysis_->finished()) {
        analysis_->stop();
    } else {
        analysis_ = std::make_unique<GameAnalysis>(game_, factoryInUse(), platform::TaskPool::instance());
        judgedShown_ = 0;
        analysisShownFinished_ = false;
        analysis_->start();
    }
    localization();
}

void GUIReplay::followAnalysis() {
    if (!analysis_) return;
    const bool finished = analysis_->finished();
    const size_t judged = analysis_->judged();
    if (judged == judgedShown_ && finished == analysisShownFinished_) return;
    judgedShown_ = judged;
    judgements_ = analysis_->judgements();
    mistakes_ = GameAnalysis::mistakes(game_, judgements_, kMistakeLoss, kMistakes);
    if (finished != analysisShownFinished_) {
        analysisShownFinished_ = finished;
        localization();
    } else {
        showPly(ply_);
    }
}

void GUIReplay::drawGraph() {
    std::vector<size_t> plies;
    for (const auto& m : mistakes_)
        plies.push_back(m.ply + 1);
    graph_.show(judgements_, ply_, plies);
    if (analysis_ && !analysis_->finished()) {
        char progress[64];
        std::snprintf(progress, sizeof progress, "%s %zu/%zu",
                      LocalizedStrings::getLocalization("ANALYSING").c_str(), analysis_->judged(),
                      analysis_->positions());
        graph_.setText(progress);
    } else {
        graph_.setText(analysis_ ? "" : LocalizedStrings::getLocalization("ANALYSE_HINT"));
    }
}

void GUIReplay::setAuto(bool on) {
    autoPlay_ = on && ply_ < game_.moves.size();
    autoTime_ = 0.f;
    if (btnAuto_)
        btnAuto_->setTitleText(LocalizedStrings::getLocalization(autoPlay_ ? "REPLAY_PAUSE" : "REPLAY_AUTO"));
}

void GUIReplay::updateByTime(float dt) {
    followAnalysis();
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
    case kAnalyse:
        toggleAnalysis();
        return;
    case kPlayFrom: {
        setAuto(false);
        FastBoard position;
        std::string unused;
        if (game_.positionAfter(ply_, position, unused))
            GUIBossLevel::playFrom(position.fen(), game_.playerColour());
        return;
    }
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

void GUIReplay::updateByAction(int32_t action, const Payload& /*data*/) {
    if (action != LogicGame::SCREEN_JOINED || !g_layerMgr || !g_handlerMsg) return;
    g_layerMgr->showRoom();
    g_handlerMsg->addMessage(LogicGame::SCREEN_ENTERED);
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
