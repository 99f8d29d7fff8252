#pragma once
// Helpers of the Kite tests: positions from FEN text (read by GameRule), a copy of the
// engine's whole game state, log capture and the comparison with a GameRule board.
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"

#include "tests/support/TempDir.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kitetest {

// Sets Kite up on a FEN position ("... r" or "... b"); false when GameRule or Kite refuse it.
inline bool setupFen(const std::string& fen) {
    GameRule rule;
    const int side = rule.readFEN(fen);
    return side >= 0 && kite::SetupPosition(kite::PiecesOf(rule), side);
}

// The kite piece number at file x, row y.
int pieceAt(int x, int y);

// Everything a game move changes, and everything the take-back restores.
struct GameState {
    std::array<uint8_t, kite::kBoardBytes> bord{};
    std::array<uint8_t, kite::kPieceNumbers> pos{};
    int Side = 0;
    int difEval = 0;
    int materialIndex = 0;
    uint32_t hashKeyL = 0;
    int revMovCnt = 0;
    int repSP = 0;
    std::vector<uint32_t> repStack;
    std::vector<uint8_t> repCheck;
    int gameMove = 0;
    int GamePtr = 0;
    int moveSP = 0;
    size_t historySize = 0;

    static GameState capture();
    bool operator==(const GameState&) const = default;
};

// The piece-square balance of the board from the side to move's view, summed afresh.
int freshPieceSquareBalance();
// `materialIndex` counted afresh from the pieces on the board.
int freshMaterialIndex();
// hashKeyL XOR the keys of every piece on the board: unchanged by any move.
uint32_t keyInvariant();

// Whether Kite's board holds the same pieces (side and kind) as the GameRule board.
bool sameBoard(const GameRule& rule, std::string& difference);

// The GameRule move of a move string among the legal moves of `side`; null if absent.
inline std::shared_ptr<GameMove> legalMove(GameRule& rule, int side, const std::string& text) {
    if (text.size() != 4) return nullptr;
    const auto [from, to] = Utility::toHumanMove(text);
    for (const auto& m : rule.GenMove(side)) {
        if (m->from()->getCellId() == from && m->to()->getCellId() == to) return m;
    }
    return nullptr;
}

// Sends the log to a file while alive (the tests otherwise keep the log muted).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // The messages logged so far (the text after "(): " of each line).
    std::vector<std::string> messages() const;
    bool contains(const std::string& message) const;

private:
    testsupport::TempDir dir_;
    std::string path_;
};

} // namespace kitetest
