#pragma once
// The game room's two player panels: the player's (chair 0, with the boss progress in its
// stars) and the computer's (chair 1, the chosen boss), placed on the layout's holders
// "pos0" and "pos1". In a game of two players they name the sides instead, the bottom one
// (chair 0) the side whose pieces are at the bottom of the board.
#include <memory>
#include <vector>

namespace platform {
class Node;
}

class BaseLayer;
class Player;

class RoomPanels {
public:
    // Makes both panels on `parent` at the holders found in `room`.
    void create(BaseLayer& room, platform::Node* parent);
    Player* player(int chair) const;
    const std::vector<std::weak_ptr<Player>>& all() const { return players_; }
    // The computer's panel names the chosen boss; the player's shows the progress.
    void showOpponent();
    void showProgress();
    // A game of two players: the panels name the sides, black's at the bottom when
    // `blackAtBottom`.
    void showSides(bool blackAtBottom);
    void localization();

private:
    std::vector<std::weak_ptr<Player>> players_;
    bool blackAtBottom_ = false;
};
