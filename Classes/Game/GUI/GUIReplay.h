#pragma once
// The replay screen (layer 6, "res/GUIReplay.csb"): a kept or just finished game on the
// board view, stepped through with first, back, forward and last, or played on its own
// a move a second; the move list follows the position shown. "Analyse" has the computer
// judge every position on the task pool (GameAnalysis): the judgement grows as a graph
// under the board, and at a move that lost the most the loss and the better move are
// written and the better move marked on the board. The back control returns to the lobby.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Game/Analysis/GameAnalysis.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/GUI/EvaluationGraph.h"
#include "Classes/Game/GUI/MoveListPanel.h"
#include "Classes/Game/Logic/GameRecord.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

class GUIReplay : public BaseLayer {
public:
    enum Tag { kBack = 1, kFirst = 11, kPrevious = 12, kNext = 13, kLast = 14, kAuto = 15, kAnalyse = 16 };
    // A move that lost this much (centipawns) or more is marked, at most kMistakes of them.
    static constexpr int kMistakeLoss = 150;
    static constexpr size_t kMistakes = 5;
    static constexpr float kAutoSeconds = 1.0f;

    static std::shared_ptr<GUIReplay> create(int32_t id, const std::string& layoutFile);
    // The game the next replay screen shows (main thread).
    static void setGame(GameRecord record);
    // Shows the replay screen with `record`.
    static void open(GameRecord record);
    // The engine the analysis asks (Crane's evaluator; tests give their own). Empty
    // restores Crane.
    static void setEvaluatorFactory(GameAnalysis::EvaluatorFactory factory);

    void initGUI() override;
    void localization() override;
    void updateByTime(float dt) override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;
    bool onTouchBegan(platform::Touch& touch) override;
    void onTouchMoved(platform::Touch& touch) override;
    void onTouchEnded(platform::Touch& touch) override;

    // The position shown: after that many moves (0 the start).
    size_t ply() const { return ply_; }
    size_t plies() const { return game_.moves.size(); }
    bool autoPlaying() const { return autoPlay_; }
    void showPly(size_t ply);
    const GameRecord& game() const { return game_; }
    MoveListPanel& moveList() { return moveList_; }
    const BoardView& boardView() const { return boardView_; }
    const GameAnalysis* analysis() const { return analysis_.get(); }
    const std::vector<GameAnalysis::Mistake>& mistakes() const { return mistakes_; }
    const EvaluationGraph& graph() const { return graph_; }
    std::string moveText() const;

private:
    void setAuto(bool on);
    void toggleAnalysis();
    // Takes in what the analysis has judged since the last frame.
    void followAnalysis();
    void drawGraph();
    bool english() const;

    GameRecord game_;
    BoardView boardView_;
    MoveListPanel moveList_;
    platform::Text* txtTitle_ = nullptr;
    platform::Text* txtMove_ = nullptr;
    platform::Button* btnAuto_ = nullptr;
    platform::Button* btnAnalyse_ = nullptr;
    EvaluationGraph graph_;
    std::unique_ptr<GameAnalysis> analysis_;
    std::vector<GameAnalysis::Judgement> judgements_;
    std::vector<GameAnalysis::Mistake> mistakes_;
    size_t judgedShown_ = 0;
    bool analysisShownFinished_ = false;
    size_t ply_ = 0;
    bool autoPlay_ = false;
    float autoTime_ = 0.f;
    bool moveListTouch_ = false;
};
