/*
 * Plays a line of moves as a small cycle: play() lays out the position and schedules a wait, the
 * wait calls step(), step() makes the move in rule_ and starts its slide, and the slide's end
 * calls landed(), which schedules the next wait, stays paused or finishes. Taps enter the same
 * step() through stepNow(). The flag sliding_ keeps a second step from starting during a slide,
 * and waitId_ cancels waits overtaken by a tap, a pause or the end. attach() must come first,
 * because play() refuses without a board and an owner.
 */
#include "Classes/Game/GUI/RoomSolution.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/Logic/GameMove.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/Node.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace {

// The bar covers the room's bottom bar (720 x 130 points), its buttons in a row on it.
constexpr const char* kBarPicture = "res/Game/GUIRoom/bottomBar.png";
constexpr float kBarWidth = 720.f;
constexpr float kBarHeight = 130.f;
constexpr float kButtonScale = 0.8f;
constexpr float kTitleSize = 34.f;
constexpr float kTitleMargin = 18.f;
constexpr int kBarZOrder = 10;
// The buttons' row, and the line above it saying which move is shown.
constexpr float kButtonsY = 55.f;
constexpr float kCaptionY = 113.f;
constexpr float kCaptionSize = 22.f;

} // namespace

std::vector<platform::Button*> RoomSolution::attach(BoardView* board, platform::Node* owner,
                                                    platform::Node* barPlace) {
    board_ = board;
    owner_ = owner;
    if (!barPlace) return {};
    auto bar = platform::ImageView::create(kBarPicture);
    if (!bar) return {};
    bar->setName("solutionBar");
    bar->setTouchEnabled(true); // the request buttons under it take no tap
    bar->setPosition({kBarWidth * 0.5f, kBarHeight * 0.5f});
    bar->setVisible(false);
    // The middle button sits at the bar's centre, 720 / 2 = 360, and the others 230 to each side.
    // A button that cannot be made is skipped and its kept pointer stays null, which titleBar()
    // allows for.
    const struct {
        int tag;
        const char* name;
        float x;
        platform::Button** kept;
    } buttons[] = {{kCloseTag, "btnSolutionClose", 130.f, &closeButton_},
                   {kNextTag, "btnSolutionNext", 360.f, &nextButton_},
                   {kAutoTag, "btnSolutionAuto", 590.f, &autoButton_}};
    std::vector<platform::Button*> made;
    for (const auto& b : buttons) {
        auto button = SheetWidgets::button(b.tag, b.name, kTitleSize, kButtonScale);
        if (!button) continue;
        ButtonTitle::standard(button.get());
        ButtonTitle::outline(button.get(), ButtonTitle::kOnWalnut);
        button->setPosition({b.x, kButtonsY});
        *b.kept = button.get();
        made.push_back(button.get());
        bar->addChild(button);
    }
    if (auto caption = SheetWidgets::label(kCaptionSize)) {
        caption->setName("txtSolution");
        caption->setTextColor(SheetWidgets::kGold);
        caption->setPosition({kBarWidth * 0.5f, kCaptionY});
        caption_ = caption.get();
        bar->addChild(caption);
    }
    bar_ = bar.get();
    barPlace->addChild(bar, kBarZOrder);
    return made;
}

bool RoomSolution::play(const std::string& fen, const SolutionList::Line& line, std::function<void()> done) {
    if (!board_ || !owner_ || line.moves.empty() || !SolutionList::problem(fen, line).empty()) return false;
    rule_ = GameRule::create();
    // Side 0 must be to move: step() takes the mover from the parity of next_, so a line begun by
    // side 1 would have its marks on the wrong sides.
    if (rule_->readFEN(fen) != 0) return false;
    line_ = line;
    done_ = std::move(done);
    next_ = 0;
    playing_ = true;
    sliding_ = false;
    automatic_ = true;
    closeAsked_ = false;
    board_->marks().clearTargets();
    board_->marks().clearHint();
    board_->marks().clearLastMoves();
    board_->marks().clearCheck();
    board_->layOut(*rule_);
    showBar(true);
    wait(kPace);
    return true;
}

bool RoomSolution::press(int tag) {
    if (tag == kNextTag)
        stepNow();
    else if (tag == kAutoTag)
        toggleAutomatic();
    else if (tag == kCloseTag)
        close();
    else
        return false;
    return true;
}

void RoomSolution::stepNow() {
    // A tap during a slide is dropped, not queued.
    if (!playing_ || sliding_) return;
    step();
}

void RoomSolution::toggleAutomatic() {
    if (!playing_) return;
    automatic_ = !automatic_;
    titleBar();
    // When play resumes during a slide no wait is needed here, as landed() schedules it.
    if (automatic_ && !sliding_)
        wait(next_ >= static_cast<int>(line_.moves.size()) ? kMateStay : kPace);
    else
        ++waitId_; // the wait scheduled is forgotten
}

void RoomSolution::close() {
    if (!playing_) return;
    // The slide's callback still has to run, so a close during it is only noted and landed()
    // carries it out.
    if (sliding_)
        closeAsked_ = true;
    else
        finish();
}

void RoomSolution::step() {
    // Cancels the pending wait, so a move played by a tap isn't followed too soon by the one that
    // was already timed.
    ++waitId_;
    // With a line of 3 moves, next_ values 0, 1 and 2 play sides 0, 1 and 0; a fourth step finds 3
    // and ends the showing.
    if (next_ >= static_cast<int>(line_.moves.size())) {
        finish();
        return;
    }
    const auto m = line_.moves[static_cast<size_t>(next_)];
    const int side = next_ % 2;
    ++next_;
    const auto from = rule_->getCell(m.from);
    const auto to = rule_->getCell(m.to);
    // Both indexes are read before rule_->move() changes the cells; -1 tells the slide that
    // nothing is captured.
    const int index = from->getIndex();
    const int captured = to->isEmpty() ? -1 : to->getIndex();
    rule_->move(GameMove::create(from, to));
    sliding_ = true;
    titleBar();
    board_->slide(index, m.from, m.to, captured, [this, side, m] {
        board_->marks().showLastMove(side, m.from, m.to);
        // A check is marked on the checked king, as in a game.
        board_->marks().clearCheck();
        if (rule_->isCheckMate(1 - side)) board_->marks().showCheck(rule_->getPosKing(1 - side));
        landed();
    });
}

void RoomSolution::landed() {
    sliding_ = false;
    titleBar();
    // Checked before a new wait is scheduled, so a close asked during the slide ends the showing
    // here even at the automatic pace.
    if (closeAsked_) {
        finish();
        return;
    }
    if (automatic_) wait(next_ >= static_cast<int>(line_.moves.size()) ? kMateStay : kPace);
}

void RoomSolution::finish() {
    ++waitId_;
    // The state is cleared before done_ runs, so playing() is already false for whatever the room
    // does in it.
    playing_ = false;
    closeAsked_ = false;
    showBar(false);
    if (done_) done_();
}

void RoomSolution::wait(float seconds) {
    // Each wait carries its own number. If wait 5 is pending and a tap raises waitId_ to 6, wait 5
    // still comes due but finds 5 != 6 and does nothing.
    const unsigned id = ++waitId_;
    owner_->runAction(platform::Sequence::create({
        platform::DelayTime::create(seconds),
        platform::CallFunc::create([this, id] {
            if (id == waitId_ && playing_ && !sliding_) step();
        }),
    }));
}

void RoomSolution::showBar(bool shown) {
    if (!bar_) return;
    bar_->setVisible(shown);
    if (shown) titleBar();
}

void RoomSolution::titleBar() {
    const auto text = [](const char* key) { return LocalizedStrings::getLocalization(key); };
    if (nextButton_) nextButton_->setTitleText(text("SOLUTION_NEXT_MOVE"));
    if (autoButton_) autoButton_->setTitleText(text(automatic_ ? "SOLUTION_PAUSE" : "REPLAY_AUTO"));
    if (closeButton_) closeButton_->setTitleText(text("BTN_EXIT"));
    if (caption_) {
        // The last move is counted as soon as its slide starts, so the mate caption also waits for
        // the landing. In a line of 5, the caption reads as move 5 of 5 during that slide and as
        // the mate after it.
        const bool mate = !sliding_ && next_ == static_cast<int>(line_.moves.size());
        std::string caption = text(next_ == 0 ? "SOLUTION" : mate ? "SOLUTION_MATE" : "SOLUTION_MOVE");
        Utils::replaceAll(caption, "%n", std::to_string(next_));
        Utils::replaceAll(caption, "%m", std::to_string(line_.moves.size()));
        caption_->setString(caption);
    }
    std::vector<platform::Node*> titles;
    for (auto* b : {closeButton_, nextButton_, autoButton_})
        if (b) titles.push_back(b->getTitleRenderer());
    // Done after all texts are set, because a change of language or of Pause to Play changes the
    // widths; the titles get the button's width less 18 on each side.
    if (nextButton_)
        ButtonTitle::shrinkTogether(titles, nextButton_->getContentSize().width - 2.0f * kTitleMargin);
}
