#pragma once
// The game screen (layer 5, "res/GUIRoom.csb"): the board with its pieces, the two
// player panels and their turn clocks, the start control, the buttons back, settings,
// take back, restart and hint, the slogan line and the hourglass. It turns the game
// controller's screen actions into animation, sound and button states, and taps and
// button presses into game actions.
//
// The board view is part of the screen: the piece sprites (children of "imgBoard",
// tagged with their piece index), taps turned into points, the lift of the selected
// piece with the marks of its targets, the slide of every move, the marks of both
// sides' last moves, the marker on a king in check, the draw test after every move and
// the take-back animation.
//
// Every sprite belongs to the scene graph; the screen only keeps weak references, so a
// piece captured or laid out again while an animation still refers to it is simply gone.
#include "BaseCode/BaseGUI/BaseLayer.h"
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
class GameMove;
class GameRule;

class GUIRoom : public BaseLayer {
public:
    // Kinds of effect2D.
    enum Effect { EFFECT_START = 0, EFFECT_CHECK = 2, EFFECT_WIN = 3, EFFECT_LOSE = 4, EFFECT_DRAW = 5 };
    static constexpr int kStartTag = 50;
    static constexpr int kTurnSeconds = 180;
    static constexpr int kSetPositionLimit = 600;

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
    void onControlTouchEnded(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;
    void customButton(platform::Button* button) override;
    bool onTouchBegan(platform::Touch& touch) override;
    void onTouchMoved(platform::Touch& touch) override;
    void onTouchEnded(platform::Touch& touch) override;

    // ---- the screen ----
    void addPlayer();
    platform::Vec2 getPositionPlayer(int chair);
    void effect2D(int kind, std::function<void()> onEnd);
    void playerTurnTime();
    void endGame();
    void playEfxTime();
    void randomSlogan();
    void touchButtonStart();
    void undo();
    void hint();
    void outRoom();

    // ---- the board ----
    void initBoardChess();
    int getChessIdByTouch(const platform::Vec2& point) const;
    bool onTouchBoardBegan(platform::Touch& touch);
    void onTouchBoardEnded(platform::Touch& touch);
    void showSuggest();
    void removeSuggest();
    void moveChess(int capturedIndex);
    void showSignMove();
    void hideSignMove();
    void removeSignMove();
    void showCheckGeneral(int cellId);
    void removeCheckGeneral();

    // ---- what the script driver and the tests read ----
    platform::Node* getBoard() const { return imgBoard_; }
    // The world point of a board point (the centre of its piece).
    platform::Vec2 getWorldPosOfCell(int cellId) const;
    // The piece sprite with that index, or null.
    Chess* getChessByIndex(int index) const;
    Chess* getCurrentChess() const;
    size_t getSuggestCount() const { return suggests_.size(); }
    bool hasCheckMarker() const { return !checkMarker_.expired(); }
    // Marks of the last moves still on the board (0 to 4).
    int getSignMarkCount() const;
    float getTickTimer() const { return tickTimer_; }
    bool isStartAllowed() const { return startAllowed_; }
    // The start effect is playing (the board takes no taps yet).
    bool isStarting() const { return starting_; }
    Player* getPlayer(int chair) const;
    platform::Button* getButtonUndo() const { return btnUndo_; }
    platform::Button* getButtonHint() const { return btnHint_; }
    platform::Button* getButtonRestart() const { return btnRestart_; }
    platform::Button* getButtonBack() const { return btnBack_; }

private:
    void processJoinRoom();
    void processSetUp(int action);
    void processStartGame();
    void processNextTurn();
    void processResultEffect(int action);
    void processResult();
    void processEndGame();
    void processSelectChess();
    void processMoveChess(const std::shared_ptr<GameMove>& move);
    void processWrongMove();
    void processComputerMoveChess(const std::shared_ptr<GameMove>& move);
    void processUndo(const Payload& data);

    // The next normal game against the chosen boss: its saved game offered, or a new one.
    void setUpNormalGame();
    // 1001 on this screen: the panel names the boss, and its game is set up (at once, or
    // when the game being ended has ended).
    void processOpponentChosen();
    // Offers the saved game: result 1 posts `continueAction`, any other `newAction`.
    void askContinue(int continueAction, int newAction);
    // The pieces of a saved game's FEN on the board (nothing for a text the rules refuse).
    void showSavedPosition(const std::string& fen);
    // A piece sprite on its point for every piece of the position, replacing the pieces.
    void layOutPieces(const GameRule& rule);
    // The buttons back to their state for the human's turn (after a refused request).
    void enableButtons();
    void setRequestButtons(bool undo, bool hint, bool restart, bool back);
    // Game state 1, the human's turn and no request being carried out.
    bool canRequest() const;
    void leaveRoom();
    void setClockLabels(int seconds);
    void addSignMarks(int side, int fromCell, int toCell);
    void drawTest();
    std::shared_ptr<Chess> chessOnCell(int cellId) const;
    // Shows the "full screen" interstitial when one is loaded.
    static void showInterstitial();

    platform::Node* imgBoard_ = nullptr;
    platform::Widget* imgStart_ = nullptr;
    platform::Node* iconTime_ = nullptr;
    platform::Node* imgBgBottom_ = nullptr;
    platform::Node* imgBG_ = nullptr;
    platform::Text* txtSlogan_ = nullptr;
    std::array<platform::Text*, 2> lblTime_{};
    platform::Button* btnUndo_ = nullptr;
    platform::Button* btnHint_ = nullptr;
    platform::Button* btnRestart_ = nullptr;
    platform::Button* btnBack_ = nullptr;

    std::weak_ptr<Chess> currentChess_;
    std::vector<std::weak_ptr<platform::Node>> suggests_;
    // Previous-point and just-moved marks of side 0, then of side 1.
    std::array<std::weak_ptr<platform::Node>, 4> signMarks_;
    std::weak_ptr<platform::Node> checkMarker_;
    float tickTimer_ = -1.f;
    float sloganCounter_ = 5.f;
    std::vector<std::weak_ptr<Player>> players_;
    std::weak_ptr<platform::Node> startEffect_;
    bool startAllowed_ = false;
    bool starting_ = false;
    // From the result (1014-1016) to the end of the game (1018).
    bool gameEnding_ = false;
    // Another boss was chosen while the game was ending.
    bool opponentChosen_ = false;
};
