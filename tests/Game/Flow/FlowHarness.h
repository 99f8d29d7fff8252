#pragma once
// Runs the game controller headless: the global managers on a temporary settings
// store, a stand-in for the game screen that answers the screen actions as the room
// does, a human player that taps legal moves, and a frame pump that drives the
// message queue and hands the searches' answers back on the main thread.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Engine/User/UserInfo.h"
#include "tests/Game/Flow/FakeEngine.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Tasks/TaskPool.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answers the screen actions: 1003-1006 -> 6, 1007/1011 -> 9 on the computer's turn,
// 1009/1012 -> 8 or 13 after the draw test, 1014-1016 -> 17 (normal game) or 15,
// 1017 -> 15, 1018 -> 2 or 4 when `nextGame` is set.
class RoomStandIn : public BaseLayer {
public:
    RoomStandIn() : BaseLayer(5) {}
    void updateByAction(int32_t action, const Payload& data) override;

    std::vector<int> actions;
    std::vector<Payload> payloads;
    bool humanToMove = false;
    bool nextGame = false;
    bool continueSaved = true;  // the answer to "continue the saved game?"
    int gamesEnded = 0;
};

class FlowHarness {
public:
    // `useFakes`: the fake engine; otherwise the game's own engines.
    explicit FlowHarness(bool useFakes = true, const std::string& storeFile = "");
    ~FlowHarness();

    // Starts a game of the type as the lobby does (join, then the screen's set-up).
    void join(int gameType);
    // Frames until nothing is queued and no search is out, or until the human must move.
    void pump(int maxFrames = 100000);
    // The human taps a legal move (a capture when there is one); false when none.
    bool humanPlays();
    // Taps a cell (game action 7).
    void tap(int cell);
    // Posts a game action.
    void act(int action);
    // Human moves (and the computer's answers) until the game has ended or `maxPlies`.
    void playToEnd(int maxPlies = 600);
    // A new record read from the same store file, as at the next start of the game.
    struct StoredUser {
        std::unique_ptr<platform::SettingsStore> store;
        std::unique_ptr<UserInfo> user;
        UserInfo* operator->() const { return user.get(); }
    };
    StoredUser reloadUser() const;
    FakeEngine* engine() const;
    int count(int screenAction) const;

    testsupport::TempDir dir;
    std::string storePath;
    std::unique_ptr<platform::SettingsStore> store;
    platform::Scheduler mainThread;
    std::unique_ptr<platform::TaskPool> pool;
    RoomStandIn screen;
    std::vector<std::shared_ptr<FakeEngine>> engines;
    std::vector<LogicGame::EngineKind> kinds;
    std::function<void(FakeEngine&)> configure;  // applied to every new fake engine
    unsigned seed = 11;
    // When false, pump() returns with a search still out instead of waiting for it.
    bool waitForSearches = true;
};
