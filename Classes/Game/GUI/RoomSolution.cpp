#include "Classes/Game/GUI/RoomSolution.h"

#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/Logic/GameMove.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Scene/Node.h"

void RoomSolution::attach(BoardView* board, platform::Node* owner) {
    board_ = board;
    owner_ = owner;
}

bool RoomSolution::play(const std::string& fen, const SolutionList::Line& line, std::function<void()> done) {
    if (!board_ || !owner_ || line.moves.empty() || !SolutionList::problem(fen, line).empty()) return false;
    rule_ = GameRule::create();
    if (rule_->readFEN(fen) != 0) return false;
    line_ = line;
    done_ = std::move(done);
    next_ = 0;
    playing_ = true;
    board_->marks().clearTargets();
    board_->marks().clearHint();
    board_->marks().clearLastMoves();
    board_->marks().clearCheck();
    board_->layOut(*rule_);
    wait(kPace, [this] { step(); });
    return true;
}

void RoomSolution::step() {
    if (next_ >= static_cast<int>(line_.moves.size())) {
        playing_ = false;
        if (done_) done_();
        return;
    }
    const auto m = line_.moves[static_cast<size_t>(next_)];
    const int side = next_ % 2;
    ++next_;
    const auto from = rule_->getCell(m.from);
    const auto to = rule_->getCell(m.to);
    const int index = from->getIndex();
    const int captured = to->isEmpty() ? -1 : to->getIndex();
    rule_->move(GameMove::create(from, to));
    board_->slide(index, m.from, m.to, captured, [this, side, m] {
        board_->marks().showLastMove(side, m.from, m.to);
        wait(kPace, [this] { step(); });
    });
}

void RoomSolution::wait(float seconds, std::function<void()> then) {
    owner_->runAction(platform::Sequence::create({
        platform::DelayTime::create(seconds),
        platform::CallFunc::create(std::move(then)),
    }));
}
