#include "tests/Game/Flow/FlowHarness.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/GameMessage.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "BaseCode/Utils/Log.h"

#include <algorithm>

void RoomStandIn::updateByAction(int32_t action, const Payload& data) {
    actions.push_back(action);
    payloads.push_back(data);
    LogicGame& logic = *g_logic;
    // Replies are queued rather than called directly, so the controller finishes the current
    // action before it sees the next.
    auto post = [](int id) { g_handlerMsg->addMessage(id); };
    switch (action) {
    case LogicGame::SCREEN_JOINED:
        // The lobby switches to the room, which sets up the game.
        if (logic.getGameType() == 0)
            post(g_userInfo->hasFEN(g_userInfo->bossIndex) && continueSaved ? LogicGame::INIT_GAME_WITH_FEN
                                                                           : LogicGame::INIT_GAME);
        else
            post(g_userInfo->hasFenCoThe() && continueSaved ? LogicGame::INIT_CO_THE_WITH_FEN : LogicGame::INIT_CO_THE);
        break;
    case LogicGame::SCREEN_INIT_GAME:
    case LogicGame::SCREEN_INIT_GAME_FEN:
    case LogicGame::SCREEN_INIT_CO_THE:
    case LogicGame::SCREEN_INIT_CO_THE_FEN:
        post(LogicGame::START_GAME);
        break;
    case LogicGame::SCREEN_START:
    case LogicGame::SCREEN_NEXT_TURN:
        if (logic.playerTurn() == 1)
            post(LogicGame::COMPUTER_THINK);
        else
            humanToMove = true;
        break;
    case LogicGame::SCREEN_SELECT:
        // Tapping the selected piece again (from 0, to 0) keeps it selected with no target.
        // Tapping another own piece (from 0, to 1) makes that one the selection (from 1, to -1).
        if (logic.selectedTo == logic.selectedFrom) {
            logic.selectedTo = -1;
        } else if (logic.selectedTo != -1) {
            logic.selectedFrom = logic.selectedTo;
            logic.selectedTo = -1;
        }
        break;
    case LogicGame::SCREEN_HUMAN_MOVE:
    case LogicGame::SCREEN_COMPUTER_MOVE:
        logic.selectedFrom = logic.selectedTo = -1;
        post(logic.getGameRule()->canDraw() ? LogicGame::GAME_DRAW : LogicGame::NEXT_TURN);
        break;
    case LogicGame::SCREEN_UNDO:
        logic.selectedFrom = logic.selectedTo = -1;
        // An undo hands the turn straight back to the human, so taps must be accepted again.
        logic.busy = false;
        humanToMove = true;
        break;
    case LogicGame::SCREEN_DRAW:
    case LogicGame::SCREEN_LOSE:
    case LogicGame::SCREEN_WIN:
        humanToMove = false;
        post(logic.getGameType() == 0 ? LogicGame::RESULT_GAME : LogicGame::END_GAME);
        break;
    case LogicGame::SCREEN_RESULT:
        post(LogicGame::END_GAME);
        break;
    case LogicGame::SCREEN_END_GAME:
        humanToMove = false;
        ++gamesEnded;
        if (nextGame) post(logic.getGameType() == 0 ? LogicGame::INIT_GAME : LogicGame::INIT_CO_THE);
        break;
    default:
        break;
    }
}

FlowHarness::FlowHarness(bool useFakes, const std::string& storeFile) {
    Log::setMuted(true);
    // Passing the path of an existing store lets a second harness continue from saved data;
    // otherwise the file lives in the harness's own temporary folder.
    storePath = storeFile.empty() ? dir.file("settings.json") : storeFile;
    store = std::make_unique<platform::SettingsStore>(storePath);
    pool = std::make_unique<platform::TaskPool>(1, mainThread);
    g_observers = Subject::create();
    g_handlerMsg = HandlerMessage::create(GameMessage::create(GameEngine::toController));
    g_layerMgr = LayerMgr::create();
    g_layerMgr->setMainLayer(&screen);
    g_userInfo = std::make_unique<UserInfo>(*store);
    g_userInfo->setLocalData();
    g_logic = LogicGame::create();
    g_logic->setTaskPool(pool.get());
    if (useFakes) {
        g_logic->setEngineFactory([this](LogicGame::EngineKind kind, std::atomic<bool>* flag) -> AIEngineLibPtr {
            auto e = std::make_shared<FakeEngine>(kind == LogicGame::EngineKind::Kite, flag);
            if (configure) configure(*e);
            // The harness shares ownership of each engine, so a test can still inspect one after
            // the controller has let go of it.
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
}

FlowHarness::~FlowHarness() {
    g_logic.reset();  // waits for a search still out
    // The controller was given a bare pointer to the pool, so the pool may go only after it.
    pool.reset();
    g_handlerMsg.reset();
    g_layerMgr.reset();
    g_userInfo.reset();
    g_observers.reset();
    Log::setMuted(false);
}

void FlowHarness::join(int gameType) {
    g_logic->setGameType(gameType);
    act(LogicGame::JOIN_ROOM);
    pump();
}

void FlowHarness::act(int action) { g_handlerMsg->addMessage(action); }

void FlowHarness::tap(int cell) { g_handlerMsg->addMessage(LogicGame::SELECT_CHESS, std::make_shared<int>(cell)); }

void FlowHarness::pump(int maxFrames) {
    constexpr float dt = 1.f / 60.f;
    for (int i = 0; i < maxFrames; ++i) {
        // With `waitForSearches` off, a search still out counts as idle, and the caller gets
        // control back while it runs.
        const bool idle = g_handlerMsg->queuedCount() == 0 && g_handlerMsg->immediateCount() == 0 &&
                          (!g_logic->isSearching() || !waitForSearches) && mainThread.pendingFunctions() == 0;
        if (idle) return;
        // A search is out: let it finish (no clock involved), then its answer comes back
        // through the main-thread queue on the next frame.
        if (g_handlerMsg->queuedCount() == 0 && g_logic->isSearching() && waitForSearches) pool->waitIdle();
        g_handlerMsg->update(dt);
        g_logic->gameLoop(dt);
        g_layerMgr->updateByTime(dt);
        mainThread.tick(dt);
    }
}

bool FlowHarness::humanPlays() {
    if (!screen.humanToMove || g_logic->gameState() != 1 || g_logic->playerTurn() != 0 || g_logic->busy) return false;
    const auto& moves = g_logic->legalMoves;
    if (moves.empty()) return false;
    std::shared_ptr<GameMove> pick;
    // The last capture in the list wins; without one, the pick below is pseudo-random but
    // repeatable. From seed 11 and 44 moves the new seed is 3548745448, which gives index 28.
    for (const auto& m : moves)
        if (!m->to()->isEmpty()) pick = m;
    if (!pick) pick = moves[(seed = seed * 1103515245u + 12345u) % moves.size()];
    screen.humanToMove = false;
    tap(pick->from()->getCellId());
    tap(pick->to()->getCellId());
    pump();
    return true;
}

void FlowHarness::playToEnd(int maxPlies) {
    // The count is compared with its value on entry, so one harness can play several games.
    const int ended = screen.gamesEnded;
    for (int ply = 0; ply < maxPlies && screen.gamesEnded == ended; ++ply) {
        pump();
        if (!humanPlays()) break;
    }
    pump();
}

FlowHarness::StoredUser FlowHarness::reloadUser() const {
    StoredUser loaded;
    loaded.store = std::make_unique<platform::SettingsStore>(storePath);
    // The record refers to the store beside it, so both are returned together.
    loaded.user = std::make_unique<UserInfo>(*loaded.store);
    loaded.user->setLocalData();
    return loaded;
}

FakeEngine* FlowHarness::engine() const { return engines.empty() ? nullptr : engines.back().get(); }

int FlowHarness::count(int screenAction) const {
    return static_cast<int>(std::count(screen.actions.begin(), screen.actions.end(), screenAction));
}
