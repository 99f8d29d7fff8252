#pragma once
// The game room's play on its board view: what the controller answers to taps and moves,
// shown on the board. The lift of the selected piece with the marks of its targets, the
// switch to another piece, the shake of a refused tap, the slide of every move with the
// marks of both sides' last moves and the marker on a king in check, and the take back.
// It reads the controller and tells it what it has shown; it never writes its state.
#include "BaseCode/BaseMessage/Payload.h"
#include "Classes/Game/GUI/Board/BoardView.h"

#include <functional>
#include <memory>

class Chess;

class RoomPlay {
public:
    // Plays the check effect, then calls its argument.
    using CheckEffect = std::function<void(std::function<void()> onEnd)>;

    RoomPlay(BoardView& board, CheckEffect checkEffect);

    // The controller's answers.
    void showSelection();
    // A refused tap; a refused move says why in a short toast (LogicGame::Refusal, 0 for
    // none).
    void showWrongMove(int reason);
    void showHumanMove(const MovePayload& move);
    void showComputerMove(const MovePayload& move);
    void showTakeBack(const TakeBackPayload& takeBack);

    // Puts the selected piece down and removes its targets (a hint was asked).
    void putDownSelected();
    // Forgets the selection and its targets (a new game is laid out).
    void clearTargets();
    Chess* selected() const { return selected_.lock().get(); }

private:
    void showTargets();
    // The move of the selected piece, shown: slide, sound, marks, then the controller told.
    void slideSelected(const MovePayload& move);
    void landed(const MovePayload& move);
    std::weak_ptr<platform::Node> guard() const;

    BoardView& board_;
    CheckEffect checkEffect_;
    std::weak_ptr<Chess> selected_;
};
