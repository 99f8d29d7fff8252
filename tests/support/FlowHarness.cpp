/*
 * Sets up the game's global managers without a window and drives whole games by running frames
 * until nothing is left to do. Actions posted by a test go into the message queue, frames() passes
 * them on, and the room writes what it receives into a record that outlives the single screen.
 * pump() ties the parts together: it answers questions, presses the start control, waits for
 * searches and asks quiet() whether to stop. The managers are globals, so the constructor and
 * destructor replace and clear them as a set.
 */
#include "tests/support/FlowHarness.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/GameMessage.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/GUI/GUIDialog.h"
#include "Classes/Game/GUI/GUISetPositionList.h"
#include "Classes/Game/GUI/GUISetting.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"

#include <algorithm>

namespace {

// Whether anything under `node` is still moving (an action or an effect).
bool animating(const platform::Node& node) {
    // An effect counts as moving for as long as its node is in the tree, even with no action
    // running on it.
    if (node.getNumberOfRunningActions() > 0 || dynamic_cast<const BaseAnimation*>(&node)) return true;
    for (const auto& child : node.getChildren())
        if (animating(*child)) return true;
    return false;
}

} // namespace

// The action is recorded before the base class handles it, so the record is already up to date for
// whatever that handling sets off.
void RecordingRoom::updateByAction(int32_t action, const Payload& data) {
    if (record) {
        record->actions.push_back(action);
        record->payloads.push_back(data);
        switch (action) {
        case LogicGame::SCREEN_INIT_GAME:
        case LogicGame::SCREEN_INIT_GAME_FEN:
        case LogicGame::SCREEN_INIT_CO_THE:
        case LogicGame::SCREEN_INIT_CO_THE_FEN:
            // Each set-up overwrites the wish, so one that should wait at the start control also
            // cancels an unused earlier wish. Without a startWhen the result is false.
            record->startWanted = record->startWhen && record->startWhen(record->gamesEnded);
            break;
        case LogicGame::SCREEN_END_GAME:
            ++record->gamesEnded;
            break;
        default:
            break;
        }
    }
    GUIRoom::updateByAction(action, data);
}

FlowHarness::FlowHarness(bool useFakes, const std::string& storeFile) {
    Log::setMuted(true);
    platform::Scheduler::instance().clear();
    platform::Director::instance().reset();
    resources.emplace(QUORLIN_SOURCE_DIR "/Resources");
    platform::FileUtils::instance().setWritablePath(dir.path());

    storePath = storeFile.empty() ? dir.file("settings.json") : storeFile;
    store = std::make_unique<platform::SettingsStore>(storePath);
    pool = std::make_unique<platform::TaskPool>(1, platform::Scheduler::instance());
    g_observers = Subject::create();
    g_handlerMsg = HandlerMessage::create(GameMessage::create(GameEngine::toController));
    // The clock is replaced before the timer starts, so timeouts are measured in frames run and
    // not in real time.
    g_handlerMsg->timer().setClock([this] { return clockNs_; });
    g_handlerMsg->timer().start();
    g_userInfo = std::make_unique<UserInfo>(*store);
    g_userInfo->setLocalData();
    g_animationMgr = AnimationMgr::create();
    g_animationMgr->preLoadAnimations(AnimationMgr::resource);
    g_gameSound = GameSound::create({});
    g_layerMgr = LayerMgr::create();
    // With no game ended the first set-up follows startFirst; after one or more ends, nextGame
    // decides. Both are read at each set-up, so a test may change them midway.
    record.startWhen = [this](int ended) { return ended == 0 ? startFirst : nextGame; };
    g_layerMgr->registerLayer(LayerMgr::kRoom, [this](int32_t id, const std::string& layoutFile) {
        auto room = BaseLayer::createLayer<RecordingRoom>(id, layoutFile);
        if (room) room->record = &record;
        return room;
    });
    g_layerMgr->registerLayer(LayerMgr::kSetting, GUISetting::create);
    g_layerMgr->registerLayer(LayerMgr::kSolvedNotice, GUIDialog::create);
    g_layerMgr->registerLayer(LayerMgr::kSetPositionList, GUISetPositionList::create);
    // The lobby: a bare layer the game screen can be left for.
    g_layerMgr->registerLayer(LayerMgr::kLobby,
                              [](int32_t id, const std::string&) { return std::make_shared<BaseLayer>(id); });
    g_layerMgr->registerMessageDialog(
        [this](int32_t id, const std::string&, const std::string& text, std::function<void(int)> onResult) {
            auto dialog = std::make_shared<BaseLayer>(id);
            questions.push_back(text);
            // The callback is only stored here and runs later from answerQuestions(), never inside
            // the call that opens the dialog. The layer is held weakly, so a waiting question does
            // not keep its dialog alive.
            pending_.push_back({text, std::move(onResult), dialog});
            return dialog;
        });
    answer = [this](const std::string& text) {
        return text == LocalizedStrings::getLocalization("CONTINUE_GAME") ? (continueSaved ? 1 : 0) : 1;
    };

    g_logic = LogicGame::create();
    g_logic->setTaskPool(pool.get());
    if (useFakes) {
        g_logic->setEngineFactory(
            [this](LogicGame::EngineKind kind, std::atomic<bool>* flag) -> AIEngineLibPtr {
                auto e = std::make_shared<FakeEngine>(kind == LogicGame::EngineKind::Kite, flag);
                // A test's settings are applied before the controller receives the engine, so they
                // hold from its first startGame.
                if (configure) configure(*e);
                engines.push_back(e);
                kinds.push_back(kind);
                return e;
            });
    } else {
        auto real = LogicGame::defaultEngineFactory();
        g_logic->setEngineFactory([this, real](LogicGame::EngineKind kind, std::atomic<bool>* flag) {
            kinds.push_back(kind);
            return real(kind, flag);
        });
    }
    platform::Director::instance().runWithScene(platform::Scene::create());
}

// The controller goes first, while the pool its searches run on still exists. The managers hold
// callbacks that capture this harness, so they are reset here, before its members are destroyed.
FlowHarness::~FlowHarness() {
    g_logic.reset(); // waits for a search still out
    pool.reset();
    screen = nullptr;
    platform::Director::instance().reset();
    platform::Scheduler::instance().clear();
    g_layerMgr.reset();
    g_handlerMsg.reset();
    g_gameSound.reset();
    g_animationMgr.reset();
    g_userInfo.reset();
    g_observers.reset();
    platform::FileUtils::instance().setWritablePath("");
    Log::setMuted(false);
}

void FlowHarness::join(int gameType) {
    pump(); // a game screen being left is gone first (its end leaves the game type)
    g_logic->setGameType(gameType);
    act(LogicGame::JOIN_ROOM);
    pump();
    // The lobby answers 1001 with the game screen and 1002.
    screen = dynamic_cast<RecordingRoom*>(g_layerMgr->showRoom());
    act(LogicGame::SCREEN_ENTERED);
    pump();
}

void FlowHarness::act(int action) {
    g_handlerMsg->addMessage(action);
}

void FlowHarness::tap(int cell) {
    g_handlerMsg->addMessage(LogicGame::SELECT_CHESS, CellPayload{cell});
}

void FlowHarness::frames(int n) {
    auto& director = platform::Director::instance();
    for (int i = 0; i < n; ++i) {
        // A frame adds 16,666,667 ns, so 60 frames make 1,000,000,020 ns, just over a second. The
        // clock moves before the queue is updated, so that update already sees the new time.
        clockNs_ += static_cast<int64_t>(kFrame * 1e9);
        g_handlerMsg->update(kFrame);
        g_logic->gameLoop(kFrame);
        g_layerMgr->updateByTime(kFrame);
        director.frame(kFrame);
        // The pointer does not own the screen, so it is checked after every frame and dropped once
        // another layer is the main one.
        if (screen && g_layerMgr->getMainLayer() != screen) screen = nullptr;
    }
}

bool FlowHarness::quiet() const {
    if (g_handlerMsg->queuedCount() || g_handlerMsg->immediateCount() ||
        g_handlerMsg->timer().pendingTimeouts())
        return false;
    if (platform::Scheduler::instance().pendingFunctions() || platform::Director::instance().isInTransition())
        return false;
    // A wanted start counts as unfinished work, which keeps pump() running until the screen allows
    // the press.
    if (!pending_.empty() || (screen && record.startWanted)) return false;
    if (waitForSearches && g_logic->isSearching()) return false;
    // Only the board's subtree is examined; movement elsewhere on the screen does not hold up the
    // pump.
    return !screen || !screen->getBoard() || !animating(*screen->getBoard());
}

void FlowHarness::answerQuestions() {
    while (!pending_.empty()) {
        // The question is taken out of the list before its callback runs, because the callback may
        // ask another one and so change the list. The loop then answers that one too.
        Question q = std::move(pending_.front());
        pending_.erase(pending_.begin());
        if (auto layer = q.layer.lock()) layer->removeFromParent();
        if (q.onResult) q.onResult(answer(q.text));
    }
}

// Quiet is tested before a frame is run, so a call with nothing to do costs no frames. Reaching
// maxFrames returns without any sign, so a test should check the state it expects.
void FlowHarness::pump(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        answerQuestions();
        if (screen && record.startWanted && screen->isStartAllowed() && g_logic->gameState() == 0 &&
            !platform::Director::instance().isInTransition()) {
            // Cleared before the press, so each set-up gets one press and the wish no longer keeps
            // quiet() false.
            record.startWanted = false;
            pressStart();
        }
        if (quiet()) return;
        // A search is out and nothing else moves: let it finish, its answer comes back
        // through the main-thread queue on the next frame.
        if (waitForSearches && g_logic->isSearching() && g_handlerMsg->queuedCount() == 0 &&
            (!screen || !screen->getBoard() || !animating(*screen->getBoard())))
            pool->waitIdle();
        frames(1);
    }
}

void FlowHarness::touch(float x, float y) {
    auto& director = platform::Director::instance();
    director.dispatchTouch(platform::TouchPhase::Began, {x, y});
    director.dispatchTouch(platform::TouchPhase::Ended, {x, y});
}

void FlowHarness::touchCell(int cell) {
    if (!screen) return;
    const auto p = screen->getBoardView().worldPointOf(cell);
    touch(p.x, p.y);
}

// Calls the room's release handler directly, without a touch; a missing or disabled button is
// ignored.
void FlowHarness::pressButton(int tag) {
    if (!screen) return;
    platform::Button* button = screen->getButton(tag);
    if (!button || !button->isEnabled()) return;
    screen->onButtonRelease(button, tag);
}

void FlowHarness::pressStart() {
    if (!screen) return;
    auto* start = screen->getControl("imgStart");
    if (!start || !start->isVisible()) return;
    const auto& size = start->getContentSize();
    const auto p = start->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    touch(p.x, p.y);
}

// Also requires quiet(), so it is false while a move is still being animated, even if the
// controller already waits for the human.
bool FlowHarness::humanToMove() const {
    return screen && g_logic->humanToMove() && quiet();
}

bool FlowHarness::humanPlays() {
    if (!humanToMove()) return false;
    const auto& moves = g_logic->legalMoves();
    if (moves.empty()) return false;
    std::shared_ptr<GameMove> pick;
    for (const auto& m : moves)
        if (!m->to()->isEmpty()) pick = m;
    // Without a capture the move comes from a repeatable sequence. With 32-bit unsigned
    // wrap-around, seed 11 becomes 3548745448, which for 40 moves picks index 8. When there are
    // captures, the last in the list is taken and the seed stays as it is.
    if (!pick) pick = moves[(seed = seed * 1103515245u + 12345u) % moves.size()];
    // The cell numbers are copied before the first tap, as the pumps between the taps run the game
    // on.
    const int from = pick->from()->getCellId();
    const int to = pick->to()->getCellId();
    touchCell(from);
    pump();
    touchCell(to);
    pump();
    // True means that both taps were made; whether the game accepted the move is not checked.
    return true;
}

void FlowHarness::playToEnd(int maxPlies) {
    // The count is compared with its value on entry, so this also works for a second or later
    // game. maxPlies counts human moves only, as the computer's answers come within the pumps.
    const int ended = record.gamesEnded;
    for (int ply = 0; ply < maxPlies && record.gamesEnded == ended; ++ply) {
        pump();
        if (!humanPlays()) break;
    }
    pump();
}

// Opens a second store on the same path, so it shows what has reached the file and not what the
// live record holds. The store is returned with the user, which was built on it.
FlowHarness::StoredUser FlowHarness::reloadUser() const {
    StoredUser loaded;
    loaded.store = std::make_unique<platform::SettingsStore>(storePath);
    loaded.user = std::make_unique<UserInfo>(*loaded.store);
    loaded.user->setLocalData();
    return loaded;
}

// The newest fake engine; null before one is made, and with the real engines, whose factory does
// not fill this list.
FakeEngine* FlowHarness::engine() const {
    return engines.empty() ? nullptr : engines.back().get();
}

int FlowHarness::count(int screenAction) const {
    return static_cast<int>(std::count(record.actions.begin(), record.actions.end(), screenAction));
}
