#pragma once
// Runs whole games headless through the real game screen: the null back end with the
// game's resources, the global managers on a temporary settings store, GUIRoom as the
// main layer, a stand-in message dialog that answers each question as the test says, a
// human player that taps legal moves on the board, and a frame pump that runs frames as
// the game's main loop does (message queue, controller, screen, then the Director),
// with the message queue's timer on game time.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/GUIRoom.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Tasks/TaskPool.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameResourcePaths.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the game screens of a harness received, across screens.
struct ScreenRecord {
    std::vector<int> actions;
    std::vector<Payload> payloads;
    int gamesEnded = 0; // 1018 received (a game ended or was restarted)
    // Set by a set-up (1003-1006) the harness should start with the start control.
    bool startWanted = false;
    // Whether the set-up after `gamesEnded` games is started.
    std::function<bool(int gamesEnded)> startWhen;
};

// The game screen, writing down the screen actions it receives.
class RecordingRoom : public GUIRoom {
public:
    void updateByAction(int32_t action, const Payload& data) override;
    ScreenRecord* record = nullptr;
};

class FlowHarness {
public:
    static constexpr float kFrame = 1.f / 60.f;

    // `useFakes`: the fake engine; otherwise the game's own engines.
    explicit FlowHarness(bool useFakes = true, const std::string& storeFile = "");
    ~FlowHarness();

    // Joins a game of the type as the lobby does (action 1, the game screen, 1002), then
    // runs until the game has started and waits for the human (or a search is out).
    void join(int gameType);
    // Frames until nothing is queued, timed, animated or searched any more (answering the
    // questions and pressing the start control on the way), at most `maxFrames`.
    void pump(int maxFrames = 200000);
    // Exactly n frames.
    void frames(int n);
    // The human taps a legal move on the board (a capture when there is one); false when
    // it is not the human's turn.
    bool humanPlays();
    // The human taps the point, through the board view's own mapping.
    void touchCell(int cell);
    // A tap at a world point (design points).
    void touch(float x, float y);
    // Releases the room's button with that tag (what a tap on it does).
    void pressButton(int tag);
    // Taps the start control.
    void pressStart();
    // Game action 7 straight to the controller.
    void tap(int cell);
    // Posts a game action.
    void act(int action);
    // Human moves (and the computer's answers) until a game has ended or `maxPlies`.
    void playToEnd(int maxPlies = 600);
    bool humanToMove() const;

    // A new record read from the same store file, as at the next start of the game.
    struct StoredUser {
        std::unique_ptr<platform::SettingsStore> store;
        std::unique_ptr<UserInfo> user;
        UserInfo* operator->() const { return user.get(); }
    };
    StoredUser reloadUser() const;
    FakeEngine* engine() const;
    int count(int screenAction) const;

    // The questions the screen asked (the message dialog's text), oldest first.
    std::vector<std::string> questions;
    // The answer to a question (1 confirms); by default 1, and `continueSaved` for
    // "CONTINUE_GAME".
    std::function<int(const std::string& text)> answer;
    bool continueSaved = true;
    // The set-ups after the first game are started too (otherwise they wait at the
    // start control).
    bool nextGame = false;
    // The first set-up is started (otherwise it waits at the start control).
    bool startFirst = true;

    testsupport::TempDir dir;
    std::optional<testsupport::GameResourcePaths> resources;
    std::string storePath;
    std::unique_ptr<platform::SettingsStore> store;
    std::unique_ptr<platform::TaskPool> pool;
    ScreenRecord record;
    // The game screen while it is the main layer, else null.
    RecordingRoom* screen = nullptr;
    std::vector<std::shared_ptr<FakeEngine>> engines;
    std::vector<LogicGame::EngineKind> kinds;
    std::function<void(FakeEngine&)> configure; // applied to every new fake engine
    unsigned seed = 11;
    // When false, pump() returns with a search still out instead of waiting for it.
    bool waitForSearches = true;

private:
    struct Question {
        std::string text;
        std::function<void(int)> onResult;
        std::weak_ptr<platform::Node> layer;
    };
    // Nothing left to run: no message, timeout, question, start, animation or search.
    bool quiet() const;
    void answerQuestions();

    std::vector<Question> pending_;
    int64_t clockNs_ = 0;
};
