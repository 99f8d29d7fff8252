#pragma once
// The result dialog of a normal game (layer id 105, "res/GUIEndGame.csb"), opened on the
// game screen: the final position on a small board (with the check marker when the last
// move gave check), the result as a still of the win, lose or draw effect, and three
// buttons: continue (tag 1), choose another boss (tag 2), rate the app (tag 3, enabled
// until the player has rated), and a line under the result saying how the game ended. It
// reads the game once, when it is built.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/Logic/GameResult.h"

#include <cstdint>
#include <memory>
#include <string>

class BaseAnimation;
namespace platform {
class Text;
}

class GUIEndGame : public BaseLayer {
public:
    enum Button : int { kContinue = 1, kSelectBoss = 2, kRate = 3, kReview = 4 };
    // The controller's results.
    static constexpr int kLost = 1;
    static constexpr int kWon = 2;
    // The frame of the result effect the dialog shows.
    static constexpr int kStillFrame = 45;
    static constexpr float kBoardScale = 0.85f;

    static std::shared_ptr<GUIEndGame> create(int32_t id, const std::string& layoutFile) {
        return BaseLayer::createLayer<GUIEndGame>(id, layoutFile);
    }

    // The effect key, scale and animation name of a result in a language (0 Vietnamese,
    // any other English); of two players, the winning side's ("Red wins", "Black wins").
    struct ResultStill {
        const char* effect;
        float scale;
        const char* animation;
    };
    static ResultStill resultStill(int result, int language, bool twoPlayers = false);
    // The localised key of the line saying how a game ended (the controller's verdict)
    // with the player's result (of two players, naming the side that lost on the clock,
    // resigned or gave perpetual check); null when nothing named the reason.
    static const char* endingKey(const GameResult& verdict, int result, bool twoPlayers = false);

    void initGUI() override;
    void localization() override;
    void afterShowGUI() override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    // As the close button (or a tap beside the dialog): it closes.
    void onBackKeyPress() override;
    void customButton(platform::Button* button) override;

    platform::ImageView* getBoard() const { return board_; }
    const BoardView& getBoardView() const { return boardView_; }
    // The check marker on the small board, or null.
    platform::Node* getCheckMarker() const;
    BaseAnimation* getResultEffect() const { return effect_; }
    // The line saying how the game ended (checkmate, perpetual check, the clock, a
    // resignation...), under the result; null when nothing named the reason.
    platform::Text* getEndingLabel() const { return ending_; }

private:
    void markCheck();
    void showResult();
    void showEnding();
    void leave();

    platform::Node* panel_ = nullptr;
    platform::ImageView* board_ = nullptr;
    BoardView boardView_;
    BaseAnimation* effect_ = nullptr;
    platform::Text* ending_ = nullptr;
    const char* endingKey_ = nullptr;
    bool leaving_ = false;
};
