#pragma once
// The Crane engine behind AIEngineLib. Crane keeps one process-wide position, so at most
// one AI_Crane may be in use at a time; a new adapter continues with the same engine
// state until initGame sets up a new position.
#include "Classes/Game/Logic/AI/AIEngineLib.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AI_Crane : public AIEngineLib {
public:
    explicit AI_Crane(const char* name);
    static std::shared_ptr<AIEngineLib> CreateAIEngineLib();

    void startGame(const std::string& fen, const std::vector<std::string>& moves, int level) override;
    void endGame() override;
    std::string genMove() override;
    void stopSearch() override;
    void setMoveBudget(int milliseconds) override;
    void humanMove(int from, int to) override;
    void humanUnMove() override;
    void firstMove(int side) override;
    int sideToMove() const override;
    void logBoard() override;
    std::string getInfo() override;
    void destroy() override;
    void initEngine(int level) override;
    int initGame(const std::string& fen, const std::vector<std::string>& moves, int side) override;
    std::string generateMove() override;
    void onHumanMove(const std::string& move) override;
    void onHumanUnMove() override;
    int setDifficultyLevel(int level) override;

    const std::string& name() const { return m_name; }

    // The FEN board part as 10 x 9 Crane piece bytes (row 0 the first FEN rank) and the
    // side letter after it ('w' when there is none). False for a text that cannot be
    // converted: an unknown letter, a piece off the board, or more pieces of a kind than
    // a side has.
    static bool fenToBoard(const std::string& fen, uint8_t board[90], char& sideLetter);

private:
    std::string m_name;
    int m_firstSide = 0;
};
