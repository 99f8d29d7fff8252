/*
 * Gives the Kite tests a view of the engine's global state and recomputes from the board what the
 * engine stores alongside it. The fresh sums walk the 90 points through pieceAt, so a stored value
 * that has drifted from the board shows up as a difference. sameBoard brings both boards to one
 * numbering of sides and kinds before comparing. LogCapture redirects the process-wide log while
 * it lives, so two captures must not overlap.
 */
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"
#include "Classes/Game/Logic/Utility.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kitetest {

namespace {

// The tests keep the log muted unless they capture it.
class MutedLog : public ::testing::Environment {
public:
    void SetUp() override { Log::setMuted(true); }
};
// The initializer registers the environment before main runs the tests. GoogleTest owns the object
// from then on, so it must not be deleted here.
const auto* const g_mutedLog = ::testing::AddGlobalTestEnvironment(new MutedLog);

// The board-record kind (0 king ... 6 pawn) of a kite piece number.
int recordKind(int piece) {
    switch (kite::kindOf(piece)) {
    case kite::Kind::King:
        return 0;
    case kite::Kind::Advisor:
        return 1;
    case kite::Kind::Elephant:
        return 2;
    case kite::Kind::Horse:
        return 3;
    case kite::Kind::Rook:
        return 4;
    case kite::Kind::Cannon:
        return 5;
    case kite::Kind::Pawn:
        return 6;
    }
    return -1;
}

} // namespace

int pieceAt(int x, int y) {
    return kite::at(kite::square(x, y));
}

GameState GameState::capture() {
    GameState s;
    // std::copy does not check the destination, so the arrays in GameState must be at least as
    // long as the engine's.
    std::copy(std::begin(kite::bord), std::end(kite::bord), s.bord.begin());
    std::copy(std::begin(kite::pos), std::end(kite::pos), s.pos.begin());
    s.Side = kite::Side;
    s.difEval = kite::difEval;
    s.materialIndex = kite::materialIndex;
    s.hashKeyL = kite::hashKeyL;
    s.revMovCnt = kite::revMovCnt;
    s.repSP = kite::repSP;
    // The whole stacks are copied, not just the part below repSP, so a leftover entry above the
    // top also makes two states unequal.
    s.repStack.assign(std::begin(kite::repStack), std::end(kite::repStack));
    s.repCheck.assign(std::begin(kite::repCheck), std::end(kite::repCheck));
    s.gameMove = kite::gameMove;
    s.GamePtr = kite::GamePtr;
    s.moveSP = kite::moveSP;
    s.historySize = kite::g_history.size();
    return s;
}

int freshPieceSquareBalance() {
    int red = 0;
    for (int y = 0; y < kite::kRows; ++y)
        for (int x = 0; x < kite::kFiles; ++x) {
            const int p = pieceAt(x, y);
            if (p == 0) continue;
            // Red numbers start at 16 and black ones at 32, so the bit of kRed is set in 17 but
            // not in 33.
            red += (p & kite::kRed) ? kite::pst(p, kite::square(x, y)) : -kite::pst(p, kite::square(x, y));
        }
    return kite::Side == kite::kRed ? red : -red;
}

int freshMaterialIndex() {
    int index = 0;
    for (int y = 0; y < kite::kRows; ++y)
        for (int x = 0; x < kite::kFiles; ++x) {
            const int p = pieceAt(x, y);
            if (p) index += kite::mval[static_cast<size_t>(p)];
        }
    return index;
}

uint32_t keyInvariant() {
    uint32_t k = kite::hashKeyL;
    for (int y = 0; y < kite::kRows; ++y)
        for (int x = 0; x < kite::kFiles; ++x) {
            const int p = pieceAt(x, y);
            // Moving a piece XORs its old and new key into the hash, and this loop sees the same
            // change on the board, so the two cancel out.
            if (p) k ^= kite::key(p, kite::square(x, y));
        }
    return k;
}

bool sameBoard(const GameRule& rule, std::string& difference) {
    for (int id = 0; id < 90; ++id) {
        const int index = rule.getCell(id)->getIndex();
        const int piece = pieceAt(id % 9, id / 9);
        // An empty cell has a negative index; the comparison needs getPlayerId to give -1 for it,
        // matching kiteSide.
        const int ruleSide = Utility::getPlayerId(index);
        const int kiteSide = piece == 0 ? -1 : ((piece & kite::kRed) ? 0 : 1);
        const int ruleKind = index < 0 ? -1 : Utility::getChessId(index);
        const int kiteKind = piece == 0 ? -1 : recordKind(piece);
        if (ruleSide != kiteSide || ruleKind != kiteKind) {
            difference = "cell " + std::to_string(id) + ": rules side " + std::to_string(ruleSide) +
                         " kind " + std::to_string(ruleKind) + ", kite side " + std::to_string(kiteSide) +
                         " kind " + std::to_string(kiteKind);
            return false;
        }
    }
    return true;
}

// dir_ is declared before path_ and so exists when the path is built. The file is set before
// unmuting, so no message goes to the earlier target.
LogCapture::LogCapture() : path_(dir_.file("log.txt")) {
    Log::setFile(path_);
    Log::setMuted(false);
}

LogCapture::~LogCapture() {
    Log::setMuted(true);
    Log::setFile("");
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        // Skips the four characters of the first "(): ", so "run(): done" gives "done". A line
        // without it is kept whole.
        const size_t at = line.find("(): ");
        out.push_back(at == std::string::npos ? line : line.substr(at + 4));
    }
    return out;
}

bool LogCapture::contains(const std::string& message) const {
    // Only an exact match of a whole message counts, not a part of one.
    for (const std::string& m : messages())
        if (m == message) return true;
    return false;
}

} // namespace kitetest
