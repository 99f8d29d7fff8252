#pragma once
// The dark-chess screen (layer 7, "res/GUIDark.csb"): a game against the computer
// (DarkController) on the board view. A face-down piece shows its side's face-down
// disc; a piece moved for the first time slides and then turns over (a quick flip: its
// width to nothing, the new face, back to full width). The pieces each side has taken
// stand beside its panel, face up. Back asks and leaves (the game is kept and resumed on
// the next visit), take back undoes the player's last move and the computer's answer,
// restart asks and opens the strength choice (three strengths, a panel of the screen).
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Game/Dark/DarkController.h"
#include "Classes/Game/GUI/Board/BoardView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Text;
} // namespace platform

class GUIDark : public BaseLayer {
public:
    enum Tag { kBack = 1, kTakeBack = 2, kRestart = 3, kStrength1 = 21, kStrength2 = 22, kStrength3 = 23 };
    // Each half of the turn-over.
    static constexpr float kFlipSeconds = 0.08f;
    // Taken pieces beside a panel: their scale and how many stand in a row.
    static constexpr float kTakenScale = 0.6f;
    static constexpr int kTakenPerRow = 8;

    static std::shared_ptr<GUIDark> create(int32_t id, const std::string& layoutFile);
    // The picture of a piece code of DarkPosition: its face, or its side's face-down disc.
    static std::string pictureOf(int pieceCode);

    void initGUI() override;
    void localization() override;
    void updateByTime(float dt) override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;
    bool onTouchBegan(platform::Touch& touch) override;
    void onTouchEnded(platform::Touch& touch) override;

    // A tap on a board point: selects the player's piece or plays to a target.
    void tapCell(int cell);
    // Starts a game at a strength (1 to 3) dealt from `seed`.
    void startGame(int strength, uint64_t seed);

    const DarkController& controller() const { return *controller_; }
    const BoardView& boardView() const { return boardView_; }
    // A move is being shown (slide and turn-over).
    bool animating() const { return animating_; }
    // The moves the board shows (it follows the game a move at a time).
    size_t shownPlies() const { return shownPlies_; }
    bool choosingStrength() const;
    // The pictures of the pieces shown beside the board that `side` has taken.
    std::vector<std::string> takenPictures(int side) const;

private:
    void showPosition();
    void showTaken();
    void showTexts();
    void showMarks();
    void showStrengthChoice(bool on);
    void animatePly(size_t ply);
    void flip(int index, const std::string& picture, std::function<void()> done);
    void leave();
    bool english() const;

    std::unique_ptr<DarkController> controller_;
    BoardView boardView_;
    std::array<int, 90> indexAt_{};
    std::array<std::string, 32> faces_{};
    size_t shownPlies_ = 0;
    bool animating_ = false;
    bool resultShown_ = false;
    // Whether the status line says the computer is thinking.
    bool thinkingShown_ = false;
    platform::Node* strengthPanel_ = nullptr;
    std::array<platform::Node*, 2> takenPanels_{};
    std::array<std::vector<std::string>, 2> taken_{};
    platform::Text* txtTitle_ = nullptr;
    platform::Text* txtTop_ = nullptr;
    platform::Text* txtBottom_ = nullptr;
    platform::Text* txtStatus_ = nullptr;
};
