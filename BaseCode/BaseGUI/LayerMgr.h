#pragma once
// The manager of the current screen, the main layer: it starts the first scene,
// switches screens with a 0.3 s fade, opens the dialogs over the current screen, and
// forwards the per-frame tick, the screen-bound messages and language changes to the
// main layer.
//
// The screens and dialogs are the game's classes, so the manager makes them through
// creators registered by layer id at start-up (Classes/ScreenRegistry.cpp):
//     mgr.registerLayer(4, GUILobby::create);  // create(int32_t id, const std::string& layoutFile)
//     mgr.registerMessageDialog([](int32_t id, const std::string& layout, const std::string& text,
//                                  std::function<void(int)> onResult) -> std::shared_ptr<BaseLayer> { ... });
// The manager passes each id its layout file ("res/GUILobby.csb" for 4, ...). An id
// without a creator, or a creator that returns null, is logged and changes nothing.
//
// The main layer is not owned here (its scene owns it); it changes only in
// runGameScene and replaceScene. Main thread only.
#include "BaseCode/BaseMessage/Payload.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseLayer;

class LayerMgr {
public:
    // Layer ids.
    static constexpr int32_t kLogo = 1;
    static constexpr int32_t kLoading = 2;
    static constexpr int32_t kLobby = 4;
    static constexpr int32_t kRoom = 5;
    static constexpr int32_t kReplay = 6;
    static constexpr int32_t kDark = 7;
    static constexpr int32_t kMessageBox = 101;
    static constexpr int32_t kSetting = 102;
    static constexpr int32_t kVote = 103;
    static constexpr int32_t kBossLevel = 104;
    static constexpr int32_t kEndGame = 105;
    static constexpr int32_t kSetPositionList = 106;
    // The "Solved" notice of a set position: the message box's layout, with a choice of two.
    static constexpr int32_t kSolvedNotice = 107;
    // The message dialog sits on the running scene above everything of the screen.
    static constexpr int kMessageBoxZOrder = 201;
    // Seconds of the fade between screens.
    static constexpr float kSceneFadeSeconds = 0.3f;

    using Creator = std::function<std::shared_ptr<BaseLayer>(int32_t id, const std::string& layoutFile)>;
    // An empty onResult asks for the notice form (showDialogClose), otherwise the
    // question form (showDialog) that reports the answer.
    using MessageDialogCreator =
        std::function<std::shared_ptr<BaseLayer>(int32_t id, const std::string& layoutFile,
                                                 const std::string& text, std::function<void(int)> onResult)>;

    static std::unique_ptr<LayerMgr> create() { return std::make_unique<LayerMgr>(); }

    // The layout file of a layer id ("" for an id that has none).
    static std::string layoutFor(int32_t id);

    void registerLayer(int32_t id, Creator creator);
    void registerMessageDialog(MessageDialogCreator creator);

    // The logo screen (1) as the first scene.
    void runGameScene();
    // Makes `layer` the main layer and cross-fades to a new scene holding it; the old
    // main layer's scheduled updates are cancelled. Returns `layer` (null: nothing).
    BaseLayer* replaceScene(std::shared_ptr<BaseLayer> layer);
    // 2, 4, 5, 6 or 7: the new screen, or null (any other id, or a screen that could not be
    // made), keeping the current one.
    BaseLayer* replaceScene(int32_t id);
    BaseLayer* showLobby() { return replaceScene(kLobby); }
    BaseLayer* showRoom() { return replaceScene(kRoom); }

    // The message dialog (101) on the running scene at z-order 201: the notice form, or
    // the question form with its result callback. A box of the same form and text that
    // is open (not closing) is not stacked again: it is returned, and a second
    // onResult is dropped.
    BaseLayer* showDialogBox(const std::string& text);
    BaseLayer* showDialogBox(const std::string& text, std::function<void(int)> onResult);
    // Dialogs on the main layer, shown with showGUI: settings (102), end of game (105),
    // rate the app (103, node tag 103), boss levels (104, node tag 104), the set-position
    // list (106, node tag 106), the "Solved" notice (107, node tag 107). One of that id
    // that is open (not closing) is returned instead of a second.
    BaseLayer* showGUISetting();
    BaseLayer* showEndGame();
    BaseLayer* showVote();
    BaseLayer* showBossLevel();
    BaseLayer* showSetPositionList();
    BaseLayer* showSolvedNotice();

    // Dialog ids: 101 to 999 (1000 and above are panels inside screens).
    static bool isDialogId(int32_t id) { return id >= kMessageBox && id < 1000; }
    // The topmost open dialog: the message box drawn last on the running scene, else the
    // dialog drawn last on the main layer; hidden ones and ones that have begun to close
    // are passed over. Null when none is open.
    BaseLayer* topDialog() const;
    // The back key, pressed over the screen `screen`: the topmost open dialog takes it
    // (and closes as its close button does); only with none open does the screen get it.
    void backKey(BaseLayer* screen);

    // The main layer; without one, the child tagged 100 of the running scene.
    BaseLayer* getMainLayer() const;
    // The main layer's id, -1 when there is none.
    int32_t getMainLayerId() const;
    // Sets the main layer without a scene change (stand-in screens of tests).
    void setMainLayer(BaseLayer* layer);

    // Forwarded to the main layer when its id is 1 or more.
    void updateByTime(float dt);
    void updateByAction(int32_t action, const Payload& data);
    void updateUI();
    // Forwarded only to the lobby (4) and the game screen (5).
    void localization();

private:
    std::shared_ptr<BaseLayer> make(int32_t id) const;
    BaseLayer* showOnMainLayer(int32_t id, int tag);
    BaseLayer* showMessageBox(const std::string& text, std::function<void(int)> onResult);
    // The main layer while it exists.
    BaseLayer* main() const;

    std::map<int32_t, Creator> creators_;
    // The message boxes opened, with their form and text, to find an open one again.
    struct OpenBox {
        std::weak_ptr<void> ref;
        BaseLayer* layer;
        bool question;
        std::string text;
    };
    std::vector<OpenBox> openBoxes_;
    MessageDialogCreator messageDialog_;
    BaseLayer* mainLayer_ = nullptr;
    // Set when the main layer is held by a scene: once it is gone the pointer is not used.
    std::weak_ptr<void> mainRef_;
    bool mainTracked_ = false;
};
