#pragma once
// The root object ticked once per frame: after init() it runs, every frame and in this
// order, the network client, the message queue, the process handler, the game
// controller's frame hook and the current screen's per-frame update.
#include <memory>

namespace platform {
class Scheduler;
}

class GameClient {
public:
    static std::unique_ptr<GameClient> create();
    // Schedules the tick on `scheduler` (the process's scheduler by default).
    explicit GameClient(platform::Scheduler* scheduler = nullptr);
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    // The second half of the launch, once the view is set up: encrypted pictures are
    // read through the decrypting reader from here on, the screen is kept on, init()
    // runs, and the layer manager shows the first screen. Returns true.
    bool launch();
    // Once only: seeds the random numbers, creates the managers (GameEngine::init) and
    // schedules update() every 1/60 s.
    void init();
    void update(float dt);
    bool isInitialized() const { return initialized_; }

    static constexpr float kUpdateInterval = 1.f / 60.f;

private:
    platform::Scheduler& scheduler_;
    bool initialized_ = false;
};
