#pragma once
// The questions the game room asks during a game (the ad offer before the first take back
// or hint, restart, leave the table) and the settings it opens: each is remembered while
// it is open, so the room's clocks stand still under it. Answers are handed to the
// room's functions, and not at all once the room is gone.
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Node;
}

class BaseLayer;

class RoomQuestions {
public:
    void attach(platform::Node* room);

    // A dialog of the game opened over the room.
    void track(BaseLayer* dialog);
    // Whether one is open.
    bool open();

    // The first take back or hint of a run asks about the ad, where one can be shown:
    // `goOn` on yes, `refused` on no; later ones, and any without an ad, go on at once.
    void offerAdFirst(std::function<void()> goOn, std::function<void()> refused);
    // "Restart?": yes posts the restart.
    void askRestart();
    // What leaving does to the game: a normal game is saved, a set position given up, a
    // game of two players not kept.
    enum class Leaving { Saved, GivenUp, TwoPlayers };
    // "Leave the table?", saying what becomes of the game: `leave` on OK, `stay` on Cancel.
    void askLeave(Leaving game, std::function<void()> leave, std::function<void()> stay);
    // "Resign this game?" (the text of `key`): `resign` on OK; Cancel plays on.
    void askResign(const char* key, std::function<void()> resign);
    // Two players: "Do both players agree to a draw?": `agreed` on OK; Cancel plays on.
    void askDrawAgreed(std::function<void()> agreed);

private:
    void ask(const char* key, std::function<void(bool yes)> answer);

    std::weak_ptr<platform::Node> room_;
    std::vector<std::weak_ptr<platform::Node>> open_;
};
