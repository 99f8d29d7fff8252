/*
 * Draws the dark-chess game held by DarkController and turns taps into moves. The controller's
 * list of plies can run ahead of the screen: shownPlies_ counts those drawn, and updateByTime
 * animates the next one or redraws the whole board until the two agree. indexAt_ maps the 90 cells
 * to piece indexes and faces_ gives the picture of each index, so both must change together with
 * the board view. While animating_ is set, tapCell and updateByTime do nothing; the end of the
 * slide, or of the flip after it, clears it.
 */
#include "Classes/Game/GUI/GUIDark.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Scene/Touch.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <random>

namespace {

std::string text(const char* key) {
    return LocalizedStrings::getLocalization(key);
}

// Strengths outside 1 to 3 fall to the nearest end: 0 reads as 1, and 5 as 3.
const char* strengthKey(int strength) {
    return strength <= 1 ? "DARK_STRENGTH_1" : strength == 2 ? "DARK_STRENGTH_2" : "DARK_STRENGTH_3";
}

// Won, lost and drawn against a strength, as the panels write it.
std::string resultsText(const UserInfo::BossResult& row) {
    return text("DARK_WINS") + " " + std::to_string(row.win) + " · " + text("DARK_LOSSES") + " " +
           std::to_string(row.lose) + " · " + text("DARK_DRAWS") + " " + std::to_string(row.draw);
}

} // namespace

std::shared_ptr<GUIDark> GUIDark::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUIDark>(id, layoutFile);
}

std::string GUIDark::pictureOf(int pieceCode) {
    // An empty point has code 0 and so no picture. A face-up black piece of kind 3 gives
    // "res/Common/Chess/Black3.png"; a hidden red one gives "res/Common/Chess/RedDown.png".
    if (pieceCode <= 0) return "";
    const bool black = DarkPosition::sideOf(pieceCode) == 1;
    const int kind = DarkPosition::kindOf(pieceCode);
    const std::string side = black ? "res/Common/Chess/Black" : "res/Common/Chess/Red";
    return kind == DarkPosition::kHidden ? side + "Down.png" : side + std::to_string(kind) + ".png";
}

bool GUIDark::english() const {
    return !g_userInfo || g_userInfo->languageGame != 0;
}

void GUIDark::initGUI() {
    controller_ = std::make_unique<DarkController>(g_userInfo.get());
    boardView_.attach(getControl("imgBoard"), BoardGeometry::ofScreen());
    // The view asks for a picture by piece index, so an entry of faces_ has to be written before
    // its piece is added.
    boardView_.setFaceOf([this](int index) { return faces_[static_cast<size_t>(index)]; });
    strengthPanel_ = getControl("pStrength");
    // The order follows the side that took the pieces: side 0 at the bottom, side 1 at the top.
    // showTaken relies on it.
    takenPanels_ = {getControl("pTakenBottom"), getControl("pTakenTop")};
    txtTitle_ = dynamic_cast<platform::Text*>(getControl("txtTitle"));
    txtTop_ = dynamic_cast<platform::Text*>(getControl("txtTop"));
    txtBottom_ = dynamic_cast<platform::Text*>(getControl("txtBottom"));
    txtStatus_ = dynamic_cast<platform::Text*>(getControl("txtStatus"));
    enableKeyBack();
    setTouchEnable(true);
    // Resuming comes before the drawing, so the board shows the kept game. With nothing to resume,
    // the strength panel opens over the new screen.
    const bool resumed = controller_->resume();
    showPosition();
    showStrengthChoice(!resumed);
}

void GUIDark::localization() {
    for (int s = 1; s <= 3; ++s)
        if (platform::Button* b = getButton(kStrength1 + s - 1)) b->setTitleText(text(strengthKey(s)));
    if (auto* t = dynamic_cast<platform::Text*>(getControl("txtStrength"))) t->setString(text("DARK_CHOOSE"));
    showTexts();
}

void GUIDark::startGame(int strength, uint64_t seed) {
    controller_->newGame(strength, seed);
    // Lets updateByTime announce the end of the new game too; the flag may still be set from the
    // one before.
    resultShown_ = false;
    showStrengthChoice(false);
    showPosition();
}

bool GUIDark::choosingStrength() const {
    return strengthPanel_ && strengthPanel_->isVisible();
}

void GUIDark::showStrengthChoice(bool on) {
    if (strengthPanel_) strengthPanel_->setVisible(on);
    showTexts();
}

// Rebuilds the board from the controller's position without animation. It serves the first
// drawing, a new game, a take back and a jump of several plies.
void GUIDark::showPosition() {
    platform::Node* board = boardView_.node();
    if (!board) return;
    // Repeats until no child carries the tag, so two children sharing one are both removed.
    for (int index = 0; index < 32; ++index)
        while (board->getChildByTag(index))
            board->removeChildByTag(index);
    indexAt_.fill(-1);
    const DarkPosition& position = controller_->position();
    // Indexes are handed out in cell order, the first occupied cell getting 0. A piece may
    // therefore get another index at the next redraw, and an index must not be kept across one.
    // The limit of 32 keeps within faces_.
    int next = 0;
    for (int cell = 0; cell < 90 && next < 32; ++cell) {
        const int code = position.at(cell);
        if (!code) continue;
        faces_[static_cast<size_t>(next)] = pictureOf(code);
        indexAt_[static_cast<size_t>(cell)] = next;
        boardView_.addPiece(next, cell);
        ++next;
    }
    // The board now shows the whole game, so updateByTime finds no ply left to animate.
    shownPlies_ = controller_->game().plies().size();
    animating_ = false;
    showMarks();
    showTaken();
    showTexts();
}

void GUIDark::showMarks() {
    BoardMarks& marks = boardView_.marks();
    marks.clearTargets();
    marks.clearLastMoves();
    marks.clearCheck();
    const auto& plies = controller_->game().plies();
    // The last move marked is that of the plies drawn: with 5 of 6 shown it is plies[4].
    if (shownPlies_ > 0 && shownPlies_ <= plies.size()) {
        const auto& last = plies[shownPlies_ - 1];
        marks.showLastMove(DarkPosition::sideOf(last.undo.moverCode), last.move.from, last.move.to);
    }
    // Check and targets come from the controller's newest position, so they would be wrong on a
    // board that is still behind it.
    if (shownPlies_ != plies.size()) return;
    const DarkPosition& position = controller_->position();
    if (position.inCheck(position.sideToMove())) marks.showCheck(position.kingCell(position.sideToMove()));
    std::vector<BoardMarks::Target> targets;
    // The flag tells a capture from a move to an empty point.
    for (int cell : controller_->targets())
        targets.push_back({cell, position.at(cell) != 0});
    marks.showTargets(targets);
}

void GUIDark::showTaken() {
    // The taken pieces of the position shown: those of the plies shown so far.
    const auto& plies = controller_->game().plies();
    taken_ = {};
    const DarkPosition& position = controller_->position();
    const auto& all = position.taken();
    // The position's list holds every capture in order; the captures not yet shown are
    // the last ones.
    size_t hiddenCaptures = 0;
    // With 3 captures in the list and one ply not yet shown that captures, the first 2 are drawn.
    // The min below keeps the unsigned subtraction from wrapping.
    for (size_t i = shownPlies_; i < plies.size(); ++i)
        if (plies[i].undo.capturedCode) ++hiddenCaptures;
    const size_t shown = all.size() - std::min(hiddenCaptures, all.size());
    // A taken piece belongs to the other side's panel: a piece of side 1 goes to taken_[0], at the
    // bottom.
    for (size_t i = 0; i < shown; ++i)
        taken_[static_cast<size_t>(1 - DarkPosition::sideOf(all[i]))].push_back(pictureOf(all[i]));
    for (size_t side = 0; side < 2; ++side) {
        platform::Node* panel = takenPanels_[side];
        if (!panel) continue;
        panel->removeAllChildren();
        // The disc is 72 points wide.
        const float step = 72.0f * kTakenScale + 4.0f;
        for (size_t i = 0; i < taken_[side].size(); ++i) {
            // A piece on its disc, as on the board, only smaller.
            auto piece = Chess::create();
            piece->setChess(static_cast<int>(i), taken_[side][i]);
            // The division is done in whole numbers before the cast. The step is 72 * 0.6 + 4 =
            // 47.2, so piece 9 is in row 1, column 1, at x 70.8 and y -23.6: later rows go down
            // from the panel's origin.
            const float row = static_cast<float>(i / kTakenPerRow);
            const float column = static_cast<float>(i % kTakenPerRow);
            piece->setScale(kTakenScale);
            piece->setPosition(step * 0.5f + column * step, step * 0.5f - row * step);
            panel->addChild(piece);
        }
    }
}

std::vector<std::string> GUIDark::takenPictures(int side) const {
    return side == 0 || side == 1 ? taken_[static_cast<size_t>(side)] : std::vector<std::string>{};
}

void GUIDark::showTexts() {
    // localization calls this too, and before initGUI has made the controller there is nothing to
    // write.
    if (!controller_) return;
    const int strength = controller_->strength();
    std::string title = text("DARK_TITLE") + " · " + text(strengthKey(strength));
    // The results are stored from index 0, so the strength has to be at least 1 here.
    if (g_userInfo) title += " · " + resultsText(g_userInfo->darkResults[static_cast<size_t>(strength - 1)]);
    if (txtTitle_) txtTitle_->setString(title);
    if (txtTop_) txtTop_->setString(text("DARK_COMPUTER"));
    if (txtBottom_) txtBottom_->setString(text("DARK_YOU"));
    // Remembers which state the line was written for; updateByTime rewrites the texts when it
    // changes. It is set before the check for a missing label, so such a layout does not cause a
    // rewrite at each update.
    thinkingShown_ = controller_->thinking();
    if (!txtStatus_) return;
    const GameResult result = controller_->result();
    std::string status;
    // The order decides which text wins: an open strength panel blanks the line, and a finished
    // game comes before thinking.
    if (choosingStrength())
        status = "";
    else if (result.isOver())
        status = text(result.winner() == DarkController::kHuman      ? "DARK_WON"
                      : result.winner() == DarkController::kComputer ? "DARK_LOST"
                                                                     : "DARK_DRAWN");
    else if (controller_->thinking())
        status = text("DARK_THINKING");
    else
        status = text("DARK_YOUR_TURN");
    txtStatus_->setString(status);
}

void GUIDark::tapCell(int cell) {
    // The controller's selection and targets belong to the newest position while indexAt_
    // describes the drawn one, so a tap counts when the two are the same.
    if (animating_ || choosingStrength() || shownPlies_ != controller_->game().plies().size()) return;
    const int from = controller_->selected();
    if (from >= 0) {
        const auto& targets = controller_->targets();
        if (std::find(targets.begin(), targets.end(), cell) != targets.end()) {
            if (Chess* piece = boardView_.piece(indexAt_[static_cast<size_t>(from)])) piece->down(nullptr);
            // The guard above made shownPlies_ equal to the number of plies, so it is now the
            // index of the ply just played: with 4 shown, that is plies[4].
            if (controller_->play(from, cell)) animatePly(shownPlies_);
            return;
        }
        if (Chess* piece = boardView_.piece(indexAt_[static_cast<size_t>(from)])) piece->down(nullptr);
    }
    // Reached when the tap was not on a target. A cell the controller refuses drops the selection,
    // so tapping elsewhere puts the piece down.
    if (controller_->select(cell)) {
        if (Chess* piece = boardView_.piece(indexAt_[static_cast<size_t>(cell)])) piece->up(nullptr);
    } else {
        controller_->clearSelection();
    }
    showMarks();
}

void GUIDark::animatePly(size_t ply) {
    const auto& plies = controller_->game().plies();
    if (ply >= plies.size()) return;
    const auto& p = plies[ply];
    const int from = p.move.from, to = p.move.to;
    const int index = indexAt_[from];
    // Read before the map changes below; -1 when the destination is empty.
    const int captured = indexAt_[to];
    const bool turned = DarkPosition::kindOf(p.undo.moverCode) == DarkPosition::kHidden;
    const int side = DarkPosition::sideOf(p.undo.moverCode);
    // A hidden piece takes the face of the kind the move revealed; one already face up keeps its
    // picture.
    const std::string face =
        turned ? pictureOf(DarkPosition::code(side, p.outcome.turned)) : faces_[static_cast<size_t>(index)];
    animating_ = true;
    // The counters and the map move to the state after the ply at once, although the slide has
    // just begun; animating_ keeps taps away until the picture agrees.
    shownPlies_ = ply + 1;
    indexAt_[from] = -1;
    indexAt_[to] = index;
    boardView_.marks().clearTargets();
    boardView_.marks().clearCheck();
    if (g_gameSound) g_gameSound->playEffectSound(GameSound::kChessMove);
    // The layer may be destroyed while a piece slides. The callbacks hold a bare this, so they
    // test the weak reference before touching a member.
    std::weak_ptr<platform::Node> self = weakRef();
    auto finished = [this, self] {
        if (!self.lock()) return;
        // From here updateByTime may start the next ply, such as the computer's answer that came
        // during the animation.
        animating_ = false;
        showMarks();
        showTaken();
        showTexts();
    };
    boardView_.slide(index, from, to, captured, [this, self, index, face, turned, finished] {
        if (!self.lock()) return;
        // Stored after the slide, so the piece travels face down and turns over at its
        // destination.
        faces_[static_cast<size_t>(index)] = face;
        if (turned)
            flip(index, face, finished);
        else
            finished();
    });
    showTexts();
}

void GUIDark::flip(int index, const std::string& picture, std::function<void()> done) {
    Chess* chess = boardView_.piece(index);
    // The callback must still run when there is no piece, or animating_ would stay set and the
    // board would stop answering.
    if (!chess) {
        done();
        return;
    }
    std::weak_ptr<Chess> ref = boardView_.pieceRef(index);
    // The picture is swapped while the width is zero, so the change is not seen. Both halves take
    // 0.08 s, 0.16 s in total. The weak reference skips the swap if the piece has been removed
    // meanwhile.
    chess->runAction(platform::Sequence::create({
        platform::ScaleTo::create(kFlipSeconds, 0.0f, 1.0f),
        platform::CallFunc::create([ref, picture] {
            if (auto c = ref.lock())
                if (c->getFace()) c->getFace()->setTexture(picture);
        }),
        platform::ScaleTo::create(kFlipSeconds, 1.0f, 1.0f),
        platform::CallFunc::create(std::move(done)),
    }));
}

void GUIDark::updateByTime(float /*dt*/) {
    if (!controller_ || animating_) return;
    const size_t plies = controller_->game().plies().size();
    // Exactly one ply ahead is animated: with 7 shown and 8 played, plies[7] slides. Another
    // difference, including a shorter game, is redrawn at once.
    if (plies == shownPlies_ + 1) {
        animatePly(shownPlies_);
    } else if (plies != shownPlies_) {
        showPosition();
    } else if (controller_->over() && !resultShown_) {
        // Reached once the last ply is drawn, so the dialog does not come before the final move.
        // The flag keeps it from opening again at the next update.
        resultShown_ = true;
        // Must come before the dialog, which reads its text from the status line.
        showTexts();
        const int winner = controller_->result().winner();
        if (g_gameSound)
            g_gameSound->playEffectSound(winner == DarkController::kHuman      ? GameSound::kWin
                                         : winner == DarkController::kComputer ? GameSound::kLose
                                                                               : GameSound::kDraw);
        if (g_layerMgr) g_layerMgr->showDialogBox(txtStatus_ ? txtStatus_->getString() : text("DARK_DRAWN"));
    } else if (controller_->thinking() != thinkingShown_) {
        showTexts();
    }
}

void GUIDark::onButtonRelease(platform::Widget* /*sender*/, int tag) {
    switch (tag) {
    case kBack:
        onBackKeyPress();
        return;
    case kTakeBack:
        if (animating_ || choosingStrength()) return;
        if (controller_->takeBack()) {
            // The game can end again after the take back and has to be announced again.
            resultShown_ = false;
            showPosition();
        }
        return;
    case kRestart: {
        if (animating_) return;
        // With the game over or not begun there is nothing to lose, so no question is asked.
        if (controller_->over() || controller_->plyCount() == 0) {
            showStrengthChoice(true);
            return;
        }
        std::weak_ptr<platform::Node> self = weakRef();
        g_layerMgr->showDialogBox(text("DARK_RESTART"), [this, self](int answer) {
            // Answer 1 agrees. The layer may have gone while the question was open, hence the weak
            // reference.
            if (self.lock() && answer == 1) {
                controller_->stop();
                showStrengthChoice(true);
            }
        });
        return;
    }
    case kStrength1:
    case kStrength2:
    case kStrength3:
        // Tag 21 gives strength 1 and tag 23 strength 3.
        startGame(tag - kStrength1 + 1, std::random_device{}());
        return;
    default:
        return;
    }
}

void GUIDark::onBackKeyPress() {
    if (controller_->over() || controller_->plyCount() == 0 || choosingStrength()) {
        leave();
        return;
    }
    std::weak_ptr<platform::Node> self = weakRef();
    g_layerMgr->showDialogBox(text("DARK_LEAVE"), [this, self](int answer) {
        if (self.lock() && answer == 1) leave();
    });
}

void GUIDark::leave() {
    // The game is kept after every move; the search in progress is stopped and dropped,
    // and asked again when the game is resumed.
    controller_->stop();
    if (g_gameSound) g_gameSound->playEffectSound(GameSound::kDoorBell);
    if (g_layerMgr) g_layerMgr->showLobby();
}

bool GUIDark::onTouchBegan(platform::Touch& touch) {
    return !choosingStrength() && boardView_.hits(touch.getLocation());
}

void GUIDark::onTouchEnded(platform::Touch& touch) {
    const int cell = boardView_.cellAt(touch.getLocation());
    // The point counts where the finger is lifted, not where it came down; a negative cell is off
    // the board.
    if (cell >= 0) tapCell(cell);
}
