#include "Classes/Game/Logic/AI/AI_Crane/CraneEvaluator.h"

#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneConstants.h"
#include "Classes/Game/Logic/Notation.h"

#include <cstdlib>

namespace {

// Crane's mate scores (MATE_VALUE less the plies) on the evaluator's scale.
int scoreOf(int crane) {
    if (crane > Crane::WIN_VALUE) return PositionEvaluator::kMate - (Crane::MATE_VALUE - crane);
    if (crane < -Crane::WIN_VALUE) return -PositionEvaluator::kMate + (Crane::MATE_VALUE + crane);
    return crane;
}

} // namespace

CraneEvaluator::CraneEvaluator() : saved_(Crane::g_settings) {}

CraneEvaluator::~CraneEvaluator() {
    Crane::g_settings = saved_;
}

bool CraneEvaluator::start(const std::string& fen) {
    Notation::FenBoard parsed;
    std::string error;
    uint8_t board[90];
    char side = 'w';
    if (!Notation::parseFEN(fen, parsed, error) || !AI_Crane::fenToBoard(fen, board, side)) return false;
    Crane::init_game(board, side);
    return true;
}

bool CraneEvaluator::play(const std::string& move) {
    int from = 0, to = 0;
    return Notation::parseMoveText(move, from, to) && Crane::on_human_move(Notation::digitText(from, to));
}

PositionEvaluator::Verdict CraneEvaluator::evaluate(int milliseconds) {
    Crane::g_settings.useBook = false;
    Crane::g_settings.maxDepth = Crane::LIMIT_DEPTH - 1;
    Crane::g_settings.timeLimitMs = milliseconds > 0 ? milliseconds : 1;
    const std::string digits = Crane::generate_move();
    Verdict v;
    if (digits.empty()) {
        // No legal move: in xiangqi the side to move has lost.
        v.score = -kMate;
        return v;
    }
    v.best = Notation::moveTextOfDigits(digits);
    v.scored = Crane::completed_depth() > 0;
    v.score = scoreOf(Crane::last_score());
    // The search made its move on Crane's position; the position stays the game's.
    Crane::on_human_un_move();
    return v;
}

void CraneEvaluator::stop() {
    Crane::stop_search();
}
