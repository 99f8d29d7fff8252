/*
 * Plays one side of a ladder game as a command loop on standard input and output. runPlayer picks
 * an engine or a SimplePlayer by name and feeds it. The command human with a move passes a move on
 * and prints nothing, while go prints one line, either the move with its milliseconds or resign. A
 * SimplePlayer keeps its own board and side to move, so commands must arrive in game order.
 */
#include "tools/ladder/LadderPlayer.h"

#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Utility.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>

namespace ladder {

namespace {

// The level of the set positions' defender.
constexpr int kDefenderLevel = 10;

// Piece values of the greedy player, by kind (king ... pawn).
constexpr int kGreedyValue[7] = {1000, 2, 2, 4, 9, 5, 1};

// Maps boss1 to 0, boss2 to 1 and so on; boss0, a longer number or an index past the count gives
// -1.
int bossIndex(const std::string& name) {
    if (name.size() != 5 || name.compare(0, 4, "boss") != 0) return -1;
    const int n = name[4] - '1';
    return n >= 0 && n < Notation::kBossCount ? n : -1;
}

// The random and greedy players keep the game on a board of the rules.
class SimplePlayer {
public:
    SimplePlayer(bool greedy, unsigned seed) : greedy_(greedy), random_(seed) { rule_.resetGameBoard(); }

    void opponentMove(int from, int to) { play(from, to); }

    // Keeps the moves with the highest capture value and draws one at random. For values 0, 1, 4,
    // 4 the list is cleared at 1 and at the first 4, and the draw is between the last two. The
    // random player values every move at 0, so all of them stay in.
    std::string reply() {
        const auto moves = rule_.GenMove(side_);
        // runPlayer turns the empty text into resign.
        if (moves.empty()) return {};
        std::vector<size_t> choices;
        int bestValue = 0;
        for (size_t i = 0; i < moves.size(); ++i) {
            const int value =
                greedy_ && !moves[i]->to()->isEmpty() ? kGreedyValue[moves[i]->to()->getChessId()] : 0;
            if (value > bestValue) choices.clear();
            if (value >= bestValue) {
                bestValue = value;
                choices.push_back(i);
            }
        }
        const auto& m = moves[choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random_)]];
        const int from = m->from()->getCellId();
        const int to = m->to()->getCellId();
        // The reply is put on the board here, so it must not be sent back as a human command.
        play(from, to);
        return Notation::moveText(from, to);
    }

private:
    // Applies the move without a legality test, so the sender has to give legal moves.
    void play(int from, int to) {
        rule_.move(GameMove::create(rule_.getCell(from), rule_.getCell(to)));
        side_ ^= 1;
    }

    bool greedy_;
    std::mt19937 random_;
    GameRule rule_;
    int side_ = 0;
};

} // namespace

bool isPlayerName(const std::string& name) {
    return bossIndex(name) >= 0 || name == "crane" || name == "random" || name == "greedy";
}

int runPlayer(const std::string& name, unsigned seed) {
    // The last branch below relies on this check: a name that gets there is a boss with a valid
    // index.
    if (!isPlayerName(name)) return 2;
    std::atomic<bool> gameOver{false};
    AIEngineLibPtr engine;
    std::unique_ptr<SimplePlayer> simple;
    if (name == "random" || name == "greedy") {
        simple = std::make_unique<SimplePlayer>(name == "greedy", seed);
    } else if (name == "crane") {
        engine = AI_Crane::CreateAIEngineLib();
    } else {
        AI_Kite::setGameOverFlag(&gameOver);
        engine = AI_Kite::CreateAIEngineLib();
    }
    if (engine) {
        // The controller's sequence for a new game, red moving first.
        engine->firstMove(0);
        const int level = name == "crane" ? kDefenderLevel : Notation::bossLevel(bossIndex(name));
        engine->startGame(Notation::kStartFEN, {}, level);
    }
    std::string command;
    // End of input stops the loop just as quit does.
    while (std::cin >> command) {
        if (command == "quit") break;
        if (command == "human") {
            std::string text;
            std::cin >> text;
            int from = 0, to = 0;
            if (!Notation::parseMoveText(text, from, to)) return 3;
            if (engine)
                engine->humanMove(from, to);
            else
                simple->opponentMove(from, to);
        } else if (command == "go") {
            // Only the choice of the move is timed, not the reading of commands.
            const auto start = std::chrono::steady_clock::now();
            const std::string move = engine ? engine->genMove() : simple->reply();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            // A raised flag or a text that is not four characters long, the empty one included,
            // counts as giving up.
            if (gameOver.load() || move.size() != 4)
                std::printf("resign\n");
            else
                std::printf("move %s %lld\n", move.c_str(), static_cast<long long>(ms));
            // Output to a pipe is buffered; unflushed, the answer would stay here while the
            // referee waits.
            std::fflush(stdout);
        }
    }
    if (engine) engine->endGame();
    // gameOver is a local variable, so the pointer to it is withdrawn before the function returns.
    AI_Kite::setGameOverFlag(nullptr);
    return 0;
}

} // namespace ladder
