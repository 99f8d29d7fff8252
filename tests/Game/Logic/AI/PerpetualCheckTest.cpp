// The engines and the repetition rule: none of them walks into a loss by perpetual
// check, and none of them misses the win that the other side's perpetual check gives.
// The checking side is behind in material (its rook against black's rook and cannon),
// so an engine that took a repetition for a draw would give check again when checking
// and step out of the repetition when checked.
#include "tests/Game/Logic/AI/EngineProbe.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Referee.h"
#include "tests/Game/Logic/FenBuilder.h"
#include "tests/Game/Logic/PlayMoves.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Red: king f0, advisors d0 and e1, rook i8. Black: king d9, rook a4, cannon b4. The
// rook checks on rows 9 and 8 in turn while the king steps between d9 and d8.
const std::string kFen =
    fenOf({{5, 'K'}, {3, 'A'}, {13, 'A'}, {80, 'R'}, {84, 'k'}, {36, 'r'}, {37, 'c'}}, 'r');
// The same with a red horse on d7 that the king checked on d8 could take instead.
const std::string kBaitFen =
    fenOf({{5, 'K'}, {3, 'A'}, {13, 'A'}, {80, 'R'}, {66, 'H'}, {84, 'k'}, {36, 'r'}, {37, 'c'}}, 'r');
const std::vector<std::string> kCycle = {"i8i9", "d9d8", "i9i8", "d8d9", "i8i9", "d9d8", "i9i8"};

// Tern's search knows no repetitions: its adapter holds it to the rule, so Tern plays
// here through the adapter, as the game would have it play.
std::string ternAdapterMove(const std::string& fen, const std::vector<std::string>& moves, int depth, long) {
    const engineprobe::SavedTernOptions savedOptions;
    terntest::resetEngineOptions(depth);
    AI_Tern adapter("Tern Engine Lib");
    if (adapter.initGame(fen, {}, -1) != 0) return std::string();
    for (const std::string& m : moves) {
        int from = -1;
        int to = -1;
        if (!Notation::parseMoveText(m, from, to)) return std::string();
        adapter.humanMove(from, to);
    }
    return adapter.genMove();
}

std::vector<engineprobe::Engine> engines() {
    return {{"crane", engineprobe::craneMove}, {"kite", engineprobe::kiteMove}, {"tern", ternAdapterMove}};
}

// The same positions with the colours changed (each point seen from the other side,
// black checking and red stepping between d0 and d1), for the engines playing red.
const std::string kMirroredFen =
    fenOf({{86, 'k'}, {84, 'a'}, {76, 'a'}, {17, 'r'}, {3, 'K'}, {45, 'R'}, {46, 'C'}}, 'b');
const std::string kMirroredBaitFen =
    fenOf({{86, 'k'}, {84, 'a'}, {76, 'a'}, {17, 'r'}, {21, 'h'}, {3, 'K'}, {45, 'R'}, {46, 'C'}}, 'b');

std::vector<std::string> mirrored(const std::vector<std::string>& moves) {
    std::vector<std::string> out;
    for (std::string m : moves) {
        m[1] = static_cast<char>('9' - (m[1] - '0'));
        m[3] = static_cast<char>('9' - (m[3] - '0'));
        out.push_back(m);
    }
    return out;
}

// An engine as the game has it play: its adapter, told who moves first, started on the
// position at a boss's level within a short budget, the moves so far given to it one by
// one, then asked for its move.
// The first boss (a beginner's play) and the last.
constexpr int kLevels[] = {2, 10};
constexpr int kBudgetMs = 500;

std::string adapterMove(const engineprobe::Adapter& adapter, const std::string& fen,
                        const std::vector<std::string>& moves, int level) {
    const engineprobe::SavedTernOptions savedOptions;
    terntest::resetEngineOptions(4); // Tern's depth is its option's, whatever the level
    std::atomic<bool> gameOver{false};
    AI_Kite::setGameOverFlag(&gameOver);
    auto engine = adapter.create();
    engine->firstMove(fen.back() == 'b' ? 1 : 0);
    engine->startGame(fen, {}, level);
    engine->setMoveBudget(kBudgetMs);
    for (const std::string& m : moves) {
        int from = -1;
        int to = -1;
        if (!Notation::parseMoveText(m, from, to)) return std::string();
        engine->humanMove(from, to);
    }
    const std::string answer = engine->genMove();
    engine->endGame();
    AI_Kite::setGameOverFlag(nullptr);
    return answer;
}

class PerpetualCheck : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }

    // The game after `plies` moves of the cycle and the engine's answer; the side to move
    // after both in `side`. False when the answer is not a legal move.
    bool playAnswer(GameRule& board, int& side, const std::string& fen, const std::vector<std::string>& line,
                    const std::string& answer) {
        side = board.readFEN(fen);
        return playMoves(board, side, line).empty() && playMoves(board, side, {answer}).empty();
    }
};

} // namespace

// After six moves red's rook on i9 would check again from i8, and black's king would
// step back to d9 for the third time: the rules would give black the game.
TEST_F(PerpetualCheck, NoEngineGivesTheCheckThatLosesByRepetition) {
    const std::vector<std::string> line(kCycle.begin(), kCycle.end() - 1);
    for (const auto& engine : engines()) {
        for (int depth : {3, 5}) {
            const std::string answer = engine.bestMove(kFen, line, depth, 1);
            SCOPED_TRACE(std::string(engine.name) + " depth " + std::to_string(depth) + " played " + answer);
            GameRule board;
            int side = 0;
            ASSERT_TRUE(playAnswer(board, side, kFen, line, answer));
            EXPECT_EQ(Referee::judge(board, side).winner(), -1);
            // No reply of black's wins by the rules.
            for (const auto& reply : board.GenMove(side)) {
                board.move(reply);
                EXPECT_NE(Referee::judge(board, 1 - side),
                          GameResult::win(1, GameResult::Reason::PerpetualCheck))
                    << "after " << Notation::moveText(reply->from()->getCellId(), reply->to()->getCellId());
                board.undo();
            }
        }
    }
}

// After seven moves black, checked on d8, wins by stepping back to d9, rather than by
// taking the horse on d7 (or without it).
TEST_F(PerpetualCheck, EveryEngineTakesTheWinTheOtherSidesPerpetualCheckGives) {
    for (const auto& engine : engines()) {
        for (const std::string& fen : {kFen, kBaitFen}) {
            for (int depth : {3, 5}) {
                const std::string answer = engine.bestMove(fen, kCycle, depth, 1);
                SCOPED_TRACE(std::string(engine.name) + " depth " + std::to_string(depth) + " played " +
                             answer + " in " + fen);
                GameRule board;
                int side = 0;
                ASSERT_TRUE(playAnswer(board, side, fen, kCycle, answer));
                EXPECT_EQ(Referee::judge(board, side),
                          GameResult::win(1, GameResult::Reason::PerpetualCheck));
            }
        }
    }
}

// Through the adapters, at the levels of the first and last boss, with either colour: the
// checking side (red in the first position, black in the mirrored one) must not give the
// check after which the other side wins by stepping back into the repeated position.
TEST_F(PerpetualCheck, ThroughItsAdapterNoEngineGivesTheLosingCheckWithEitherColour) {
    const std::vector<std::string> line(kCycle.begin(), kCycle.end() - 1);
    const struct {
        std::string fen;
        std::vector<std::string> line;
        int checker;
    } cases[] = {{kFen, line, 0}, {kMirroredFen, mirrored(line), 1}};
    for (const engineprobe::Adapter& adapter : engineprobe::adapters()) {
        for (const auto& c : cases) {
            for (int level : kLevels) {
                const std::string answer = adapterMove(adapter, c.fen, c.line, level);
                SCOPED_TRACE(std::string(adapter.name) + " as " + (c.checker == 0 ? "red" : "black") +
                             " level " + std::to_string(level) + " played " + answer);
                GameRule board;
                int side = 0;
                ASSERT_TRUE(playAnswer(board, side, c.fen, c.line, answer));
                EXPECT_NE(Referee::judge(board, side).winner(), 1 - c.checker);
                for (const auto& reply : board.GenMove(side)) {
                    board.move(reply);
                    EXPECT_NE(Referee::judge(board, 1 - side),
                              GameResult::win(1 - c.checker, GameResult::Reason::PerpetualCheck))
                        << "after "
                        << Notation::moveText(reply->from()->getCellId(), reply->to()->getCellId());
                    board.undo();
                }
            }
        }
    }
}

// Through the adapters, with either colour: the side checked with every move steps back
// into the repeated position and wins, rather than taking the horse offered beside it.
TEST_F(PerpetualCheck, ThroughItsAdapterEveryEngineTakesTheWinWithEitherColour) {
    const struct {
        std::string fen;
        std::vector<std::string> line;
        int defender;
    } cases[] = {{kFen, kCycle, 1},
                 {kBaitFen, kCycle, 1},
                 {kMirroredFen, mirrored(kCycle), 0},
                 {kMirroredBaitFen, mirrored(kCycle), 0}};
    for (const engineprobe::Adapter& adapter : engineprobe::adapters()) {
        for (const auto& c : cases) {
            for (int level : kLevels) {
                const std::string answer = adapterMove(adapter, c.fen, c.line, level);
                SCOPED_TRACE(std::string(adapter.name) + " level " + std::to_string(level) + " played " +
                             answer + " in " + c.fen);
                GameRule board;
                int side = 0;
                ASSERT_TRUE(playAnswer(board, side, c.fen, c.line, answer));
                EXPECT_EQ(Referee::judge(board, side),
                          GameResult::win(c.defender, GameResult::Reason::PerpetualCheck));
            }
        }
    }
}
