#pragma once
// The game screen (layer 5, "res/GUIRoom.csb"): the board view with its pieces, the two
// player panels and their turn clocks, the start control, the buttons back, settings,
// take back, restart and hint, the slogan line and the hourglass. It turns the game
// controller's screen actions into animation, sound and button states, and taps and
// button presses into game actions; it reads the controller and tells it what it has
// shown, and never writes its state.
//
// The parts of its own concern: the board view (Board/BoardView), the play shown on it
// (RoomPlay), the clocks (RoomClocks), the full-board effects (RoomEffects), the
// questions it asks during a game (RoomQuestions), the START plate (RoomStartControl), the request buttons'
// state (RoomButtons), the keyboard's play (RoomKeys), the set position's texts (SetPositionTexts), the saved
// game's offer (SavedGameOffer), the move list (MoveListPanel), the touch routing (RoomTouches), the game's
// ending (RoomEnding), the
// turn-board button (RoomTurnButton) and a game of two players' sides (RoomTwoPlayers).
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/GUI/MoveListPanel.h"
#include "Classes/Game/GUI/RoomButtons.h"
#include "Classes/Game/GUI/RoomClocks.h"
#include "Classes/Game/GUI/RoomEffects.h"
#include "Classes/Game/GUI/RoomEnding.h"
#include "Classes/Game/GUI/RoomGameMenu.h"
#include "Classes/Game/GUI/RoomPanels.h"
#include "Classes/Game/GUI/RoomPlay.h"
#include "Classes/Game/GUI/RoomQuestions.h"
#include "Classes/Game/GUI/RoomSolution.h"
#include "Classes/Game/GUI/RoomStartControl.h"
#include "Classes/Game/GUI/RoomTouches.h"
#include "Classes/Game/GUI/RoomTwoPlayers.h"
#include "Platform/Scene/Vec2.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Node;
class Text;
class Button;
class Widget;
struct Touch;
} // namespace platform

class Chess;
class Player;
class ThinkingMark;

class GUIRoom : public BaseLayer {
public:
    static constexpr int kStartTag = 50;

    static std::shared_ptr<GUIRoom> create(int32_t id, const std::string& layoutFile);
    GUIRoom();
    ~GUIRoom() override;

    // ---- BaseLayer hooks ----
    void initGUI() override;
    void localization() override;
    void showGUI() override;
    void hideGUI() override;
    void updateByTime(float dt) override;
    void updateByAction(int32_t action, const Payload& data) override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    // Turns the board (black's side at the bottom, or back), for any game; refused (false)
    // while a piece slides.
    bool turnBoard();
    void onControlTouchEnded(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;
    void customButton(platform::Button* button) override;
    bool onTouchBegan(platform::Touch& touch) override;
    void onTouchMoved(platform::Touch& touch) override;
    void onTouchEnded(platform::Touch& touch) override;
    // Keyboard play (RoomKeys): the arrows move the board's cursor, Space and Enter tap it;
    // F turns the board.
    bool takesKey(platform::KeyCode code) override;
    void onKeyPressed(platform::KeyCode code) override;
    void onKeyReleased(platform::KeyCode code) override;

    // ---- what the script driver and the tests read ----
    platform::Node* getBoard() const { return boardView_.node(); }
    const BoardView& getBoardView() const { return boardView_; }
    MoveListPanel& getMoveList() { return moveList_; }
    RoomGameMenu& getGameMenu() { return gameMenu_; }
    Chess* getCurrentChess() const { return play_.selected(); }
    float getTickTimer() const { return clocks_.tickTimer(); }
    ThinkingMark* getThinkingMark() const { return clocks_.thinkingMark(); }
    bool isStartAllowed() const { return start_.allowed(); }
    // "Show solution": the set position's winning line played on the board while the room
    // waits at its start control (RoomSolution: a move at a time, by tap or at a slow
    // pace); then the room's own position again. False when there is no line to show or a
    // game is being played.
    bool showSolution();
    const RoomSolution& solution() const { return solution_; }
    // "Next" on the "Solved" notice: the next position, set up after the win, is started
    // (once it is set up).
    void startNextPosition();
    // The start effect is playing (the board takes no taps yet).
    bool isStarting() const { return starting_; }
    Player* getPlayer(int chair) const;
    platform::Button* getButtonUndo() const { return buttons_.undo(); }
    platform::Button* getButtonHint() const { return buttons_.hint(); }
    platform::Button* getButtonRestart() const { return buttons_.restart(); }
    platform::Button* getButtonBack() const { return buttons_.back(); }
    const RoomButtons& getButtons() const { return buttons_; }
    const RoomClocks& getClocks() const { return clocks_; }

private:
    // A tap on a point of the board, by touch or by the keyboard's cursor.
    void tapPoint(int cellId);
    void processJoinRoom();
    void processSetUp(int action);
    void processStartGame();
    void processNextTurn();
    void processResult();
    void processUndo(const TakeBackPayload& takeBack);
    // A hint: rings on its two points (kept until the player moves or takes back), or a
    // word that no win is left.
    void processHint(const MovePayload& hint);

    void randomSlogan();
    void touchButtonStart();
    void undo();
    void hint();
    void outRoom();
    // The next normal game against the chosen boss: its saved game offered, or a new one;
    // or the next game of two players.
    void setUpNormalGame();
    // 1001 on this screen: the panel names the boss, and its game is set up (at once, or
    // when the game being ended has ended).
    void processOpponentChosen();
    void leaveRoom();
    // Closes the game menu and the move list; true when either was open.
    bool closeOverlays();
    // Shows the "full screen" interstitial when one is loaded.
    static void showInterstitial();

    RoomStartControl start_;
    platform::Node* imgBgBottom_ = nullptr;
    platform::Node* imgBG_ = nullptr;
    platform::Text* txtSlogan_ = nullptr;
    RoomButtons buttons_;

    BoardView boardView_;
    RoomEffects effects_;
    RoomPlay play_;
    RoomSolution solution_;
    RoomClocks clocks_;
    RoomPanels panels_;
    RoomQuestions questions_;
    MoveListPanel moveList_;
    RoomGameMenu gameMenu_;
    RoomTouches touches_;
    RoomEnding ending_;
    RoomTwoPlayers twoPlayers_;
    bool starting_ = false;
    // "Next" was pressed before the next position was set up.
    bool startWhenSetUp_ = false;
};
