#include "Classes/Game/GUI/GUIRoom.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/GUI/RateReminder.h"
#include "Classes/Game/GUI/RoomEnding.h"
#include "Classes/Game/GUI/RoomKeys.h"
#include "Classes/Game/GUI/RoomTurnButton.h"
#include "Classes/Game/GUI/SavedGameOffer.h"
#include "Classes/Game/GUI/SetPositionTexts.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <utility>

namespace {

// The move list's button and the game menu's, one above the other beside the clock.
constexpr float kMenuRowsApart = 23.0f;
// A take back's pieces are back on their points (the longest slide) by then.
constexpr double kTakeBackSeconds = 0.5;

void post(int action, Payload data = {}, float seconds = 0.f) {
    g_handlerMsg->addMessage(action, std::move(data), seconds);
}

bool english() {
    // Any language other than 0 counts as English in this room.
    return g_userInfo->languageGame != 0;
}

std::string text(const char* key) {
    return LocalizedStrings::getLocalization(key);
}

bool playingSetPosition() {
    return g_logic->getGameType() == 1;
}

// The clock of the side to move: against the computer 0 the player's (at the bottom), 1
// the computer's; in a game of two players the side to move's (the clocks place it).
int chairToMove() {
    if (RoomTwoPlayers::active()) return g_logic->playerTurn();
    return g_logic->computersTurn() ? 1 : 0;
}

} // namespace

std::shared_ptr<GUIRoom> GUIRoom::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUIRoom>(id, layoutFile);
}

GUIRoom::GUIRoom()
    : play_(boardView_, [this](std::function<void()> onEnd) { effects_.play(RoomEffects::CHECK, onEnd); }),
      touches_(moveList_, boardView_), ending_({boardView_, buttons_, clocks_, effects_, panels_, start_,
                                                [this] { showSolution(); }, [this] { startNextPosition(); }}),
      twoPlayers_({boardView_, panels_, clocks_, [this] { return turnBoard(); }}) {}

GUIRoom::~GUIRoom() {
    QLOG("GUI ROOM DESTROY");
    // Reached also when the layer goes away without hideGUI(); after hideGUI() this is a second
    // outRoom(). g_logic is tested because it may be gone first.
    if (g_logic) g_logic->outRoom();
}

// ---- building ----

void GUIRoom::initGUI() {
    QLOG("Quorlin::INIT GUI ROOM");
    platform::Node* board = getControl("imgBoard");
    boardView_.attach(board, BoardGeometry::ofScreen());
    for (auto* button : solution_.attach(&boardView_, this, getControl("imgBgBottom")))
        analyzeControl(button);
    questions_.attach(this);
    effects_.attach(board);
    start_.attach(*this, kStartTag);
    buttons_.attach(*this);
    clocks_.attach({dynamic_cast<platform::Text*>(getControl("lblTime0")),
                    dynamic_cast<platform::Text*>(getControl("lblTime1"))},
                   getControl("iconTime"), this);
    clocks_.setOnFifthTick([this] { randomSlogan(); });
    txtSlogan_ = dynamic_cast<platform::Text*>(getControl("txtSlogan"));
    // Left of the player's clock: the move list's button, and the game menu's under it.
    if (platform::Node* clock = getControl("imgTime0")) {
        const float x = clock->getPositionX() - 140.f;
        moveList_.attach(board, clock->getParent(), {x, clock->getPositionY() + kMenuRowsApart});
        gameMenu_.attach(clock->getParent(), {x, clock->getPositionY() - kMenuRowsApart});
    }
    for (auto* button : {moveList_.button(), moveList_.copyGameButton(), moveList_.copyPositionButton(),
                         gameMenu_.button(), gameMenu_.resignButton(), gameMenu_.drawButton()})
        if (button) analyzeControl(button);
    imgBgBottom_ = getControl("imgBgBottom");
    imgBG_ = getControl("imgBG");
    enableKeyBack();
    if (auto* turn = RoomTurnButton::add(getControl("lblTime0"))) analyzeControl(turn);

    if (imgBgBottom_ && platform::Director::instance().getFrameSize().width <= 320) {
        imgBgBottom_->setPositionY(imgBgBottom_->getPositionY() + 40);
        QLOG("reset position admob");
    }

    // The start control takes a tap once a game is set up (processSetUp).
    start_.allow(false);
    showGUI();
    QLOG("Quorlin::initGUI Room done");
}

void GUIRoom::localization() {
    moveList_.setEnglish(english());
    gameMenu_.localization();
    panels_.localization();
    if (playingSetPosition()) SetPositionTexts::showTitle(getPlayer(1));
    if (txtSlogan_) txtSlogan_->setVisible(!english());
    start_.localization(english());
}

void GUIRoom::showGUI() {
    QLOG("GUIRoom::showGUI");
    setTouchEnable(true);
}

void GUIRoom::hideGUI() {
    setTouchEnable(false);
    QLOG("HIDE ROOM");
    outRoom();
}

void GUIRoom::outRoom() {
    QLOG("outroom");
    g_logic->outRoom();
}

void GUIRoom::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUIRoom::showInterstitial() {
    AdMobHandler::showFullScreen();
}

// ---- screen actions ----

void GUIRoom::updateByAction(int32_t action, const Payload& data) {
    switch (action) {
    case LogicGame::SCREEN_JOINED:
        processOpponentChosen();
        break;
    case LogicGame::SCREEN_ENTERED:
        processJoinRoom();
        break;
    case LogicGame::SCREEN_INIT_GAME:
    case LogicGame::SCREEN_INIT_GAME_FEN:
    case LogicGame::SCREEN_INIT_CO_THE:
    case LogicGame::SCREEN_INIT_CO_THE_FEN:
        processSetUp(action);
        break;
    case LogicGame::SCREEN_START:
        processStartGame();
        break;
    case LogicGame::SCREEN_SELECT:
        play_.showSelection();
        break;
    case LogicGame::SCREEN_HUMAN_MOVE:
        // The requests wait while the move is shown: their buttons look so.
        buttons_.holdRequests();
        if (const auto* move = std::get_if<MovePayload>(&data)) play_.showHumanMove(*move);
        break;
    case LogicGame::SCREEN_WRONG_MOVE:
        if (const auto* refused = std::get_if<RefusalPayload>(&data))
            play_.showWrongMove(refused->reason);
        else
            play_.showWrongMove(0);
        break;
    case LogicGame::SCREEN_NEXT_TURN:
        processNextTurn();
        break;
    case LogicGame::SCREEN_COMPUTER_MOVE:
        if (const auto* move = std::get_if<MovePayload>(&data)) play_.showComputerMove(*move);
        break;
    case LogicGame::SCREEN_UNDO:
        if (const auto* takeBack = std::get_if<TakeBackPayload>(&data))
            processUndo(*takeBack);
        else
            processUndo({});
        break;
    case LogicGame::SCREEN_DRAW:
    case LogicGame::SCREEN_LOSE:
    case LogicGame::SCREEN_WIN:
        ending_.showResultEffect(action);
        break;
    case LogicGame::SCREEN_HINT:
        if (const auto* hint = std::get_if<MovePayload>(&data)) processHint(*hint);
        break;
    case LogicGame::SCREEN_RESULT:
        processResult();
        break;
    case LogicGame::SCREEN_END_GAME:
        ending_.showEnd();
        break;
    default:
        break;
    }
}

void GUIRoom::processJoinRoom() {
    later(0.5, [] { showInterstitial(); });
    QLOG("Quorlin::processJoinRoom - gui room.");
    panels_.create(*this, imgBG_);
    clocks_.setPlayers(panels_.all());
    const int type = g_logic->getGameType();
    // The clocks read as the mode counts (down from 03:00, or up from 00:00) while the
    // continue question is open, before the set-up writes them again.
    clocks_.show(type == 0 ? RoomClocks::kTurnSeconds : 0);
    // No game is set up yet: nothing to take back, hint or restart.
    buttons_.set(false, false, false, true);
    if (type == 0) {
        setUpNormalGame();
    } else if (type == 1) {
        if (g_userInfo->hasFenCoThe()) {
            SavedGameOffer::offer(weakRef(), boardView_, g_userInfo->fenCoThe(),
                                  LogicGame::INIT_CO_THE_WITH_FEN, LogicGame::INIT_CO_THE);
        } else {
            post(LogicGame::INIT_CO_THE);
        }
    }
}

void GUIRoom::setUpNormalGame() {
    if (g_logic->twoPlayers()) {
        // Never saved: a new game, from the position to play from when there is one.
        post(LogicGame::INIT_TWO_PLAYERS);
    } else if (g_logic->hasPositionToPlay()) {
        // The boss was chosen to play on from a pasted or replayed position.
        post(LogicGame::INIT_GAME_FROM_POSITION);
    } else if (g_userInfo->hasFEN(g_userInfo->bossIndex)) {
        // The saved game is shown from the side the player plays in it.
        boardView_.face(g_userInfo->savedColour(g_userInfo->bossIndex) == 1, *g_logic->getGameRule());
        SavedGameOffer::offer(weakRef(), boardView_, g_userInfo->readFEN(g_userInfo->bossIndex),
                              LogicGame::INIT_GAME_WITH_FEN, LogicGame::INIT_GAME);
    } else {
        QLOG("Quorlin::KHONG CO VAN CU. INIT GAME MOI DE");
        post(LogicGame::INIT_GAME);
    }
}

void GUIRoom::processOpponentChosen() {
    // Another boss (or two players) chosen on this screen, from the end-of-game dialog.
    panels_.showOpponent();
    panels_.showProgress();
    twoPlayers_.showSides();
    // A game still ending has been ended by the controller at once; a game already set
    // up was set up for the boss before, at that boss's strength and with that engine's
    // first move. Either way the new boss's game is set up, once.
    ending_.endNow();
    setUpNormalGame();
}

Player* GUIRoom::getPlayer(int chair) const {
    return panels_.player(chair);
}

void GUIRoom::processSetUp(int action) {
    const bool normal = action == LogicGame::SCREEN_INIT_GAME || action == LogicGame::SCREEN_INIT_GAME_FEN;
    if (action == LogicGame::SCREEN_INIT_GAME || action == LogicGame::SCREEN_INIT_CO_THE)
        buttons_.holdRequests();
    start_.show(true);
    start_.allow(true);
    play_.clearTargets();
    boardView_.marks().clearHint();
    // The player's own pieces at the bottom: black's side when the player plays black.
    boardView_.face(g_logic->humanColour() == 1, *g_logic->getGameRule());
    boardView_.layOut(*g_logic->getGameRule());
    start_.place(boardView_, *g_logic->getGameRule(), playingSetPosition());
    if (!normal) SetPositionTexts::showTitle(getPlayer(1));
    clocks_.show(normal ? RoomClocks::kTurnSeconds : 0);
    clocks_.resetPlayerSeconds();
    twoPlayers_.showSides();
    twoPlayers_.faceSideToMove();
    if (action != LogicGame::SCREEN_INIT_CO_THE_FEN) randomSlogan();
    if (normal) return;
    // Chosen from the list to watch its solution; or "Next" pressed before it was set up.
    if (g_logic->solutionWanted())
        showSolution();
    else if (std::exchange(startWhenSetUp_, false))
        touchButtonStart();
}

void GUIRoom::startNextPosition() {
    if (start_.allowed() && g_logic->gameState() == 0)
        touchButtonStart();
    else
        startWhenSetUp_ = true;
}

void GUIRoom::onControlTouchEnded(platform::Widget* sender, int tag) {
    QLOG("touch control tag id %d", tag);
    if (tag != kStartTag || !start_.allowed() || !sender) return;
    start_.allow(false);
    start_.press(sender, weakRef(), [this] {
        clocks_.hold();
        g_gameSound->playEffectSound(GameSound::kStartGame);
    });
    post(LogicGame::START_GAME);
}

void GUIRoom::touchButtonStart() {
    if (g_logic->isBusy() || !start_.allowed()) return;
    QLOG("GUIRoom::touchButtonStart");
    clocks_.hold();
    start_.show(false);
    post(LogicGame::START_GAME, {}, 1.2f);
}

void GUIRoom::processStartGame() {
    start_.show(false);
    // The board takes taps once the start effect has ended: a move made during it would
    // lose its marks and have the computer asked twice at the effect's end.
    starting_ = true;
    effects_.play(RoomEffects::START, [this] {
        starting_ = false;
        clocks_.startTurn(chairToMove(), playingSetPosition());
        boardView_.marks().clearLastMoves();
        // The back key works during the computer's search: Back stays enabled.
        if (RoomTwoPlayers::active())
            buttons_.set(g_logic->avaiableUndo(), false, false, true);
        else if (g_logic->computersTurn())
            buttons_.set(false, false, false, true);
        else
            buttons_.set(false, true, false, true);
        g_logic->startShown();
    });
}

bool GUIRoom::showSolution() {
    if (!playingSetPosition() || g_logic->gameState() == 1 || solution_.playing()) return false;
    const bool wasAllowed = start_.allowed();
    start_.allow(false);
    // The start control waits out of the way while the line is played.
    const bool startShown = start_.shown();
    const bool started =
        solution_.play(g_logic->setPositionFen(), g_logic->shippedLine(), [this, startShown] {
            boardView_.marks().clearLastMoves();
            boardView_.marks().clearCheck();
            boardView_.layOut(*g_logic->getGameRule());
            start_.show(startShown);
            start_.allow(true);
        });
    if (!started) {
        start_.allow(wasAllowed);
    } else {
        start_.show(false);
        closeOverlays();
    }
    return started;
}

void GUIRoom::processHint(const MovePayload& hint) {
    if (hint.from >= 0)
        boardView_.marks().showHint(hint.from, hint.to);
    else
        boardView_.say(text(playingSetPosition() ? "NO_FORCED_WIN" : "NO_HINT_FOUND"), 2.f);
    buttons_.forHumanTurn();
}

void GUIRoom::processNextTurn() {
    boardView_.marks().clearHint();
    twoPlayers_.faceSideToMove();
    clocks_.startTurn(chairToMove(), playingSetPosition());
    if (RoomTwoPlayers::active()) {
        twoPlayers_.sayTurn();
        buttons_.forHumanTurn();
    } else if (g_logic->computersTurn()) {
        boardView_.say(text("COMP_TURN"), 1.f);
        buttons_.set(false, false, false, true);
    } else {
        boardView_.say(text("MY_TURN"), 1.f);
        // Nothing to take back on the first turn of a game the computer opened.
        buttons_.set(g_logic->avaiableUndo(), true, true, true);
    }
    g_logic->nextTurnShown();
}

// ---- clocks and slogans ----

void GUIRoom::updateByTime(float dt) {
    if (moveList_.isOpen()) moveList_.show(g_logic->recordSoFar());
    const bool thinking = clocks_.think(g_logic->isSearching() && g_logic->computersTurn(), dt);
    // The thinking sign takes the slogan's place.
    if (txtSlogan_) txtSlogan_->setVisible(!english() && !thinking);
    if (g_logic->gameState() != 1 || g_logic->isGameOver()) return;
    // The clocks stand still while a question of the game is open and while a move or a
    // take back is shown (its check or win effect included).
    if (questions_.open() || (g_logic->isBusy() && !g_logic->isSearching())) return;
    if (clocks_.tick(dt, chairToMove(), playingSetPosition())) g_logic->timeRanOut();
}

void GUIRoom::randomSlogan() {
    if (g_userInfo->languageGame != 0 || !txtSlogan_) return;
    // The number completes the key: a draw of 7 reads "SLOGAN7". A change in the number of slogan
    // texts must be matched in this range.
    txtSlogan_->setString(LocalizedStrings::getLocalization("SLOGAN" + std::to_string(Utils::random(1, 28))));
}

// ---- results ----

void GUIRoom::processResult() {
    later(0.5, [] { showInterstitial(); });
    g_layerMgr->showEndGame();
    // On the immediate list, so a boss chosen meanwhile is not kept waiting behind it.
    g_handlerMsg->addImmediateMessage(LogicGame::END_GAME, {}, 3.f);
}

// ---- buttons ----

void GUIRoom::onButtonRelease(platform::Widget* /*sender*/, int tag) {
    if (solution_.press(tag)) return;
    // While a solution is shown the board holds its line, not the room's game: the game's
    // menu and move list stay closed.
    if (solution_.playing() && (tag == RoomGameMenu::kMenuTag || tag == MoveListPanel::kToggleTag)) return;
    switch (tag) {
    case MoveListPanel::kToggleTag:
        moveList_.show(g_logic->recordSoFar());
        moveList_.toggle();
        break;
    case MoveListPanel::kCopyGameTag:
    case MoveListPanel::kCopyPositionTag:
        MoveListPanel::copy(tag == MoveListPanel::kCopyGameTag, g_logic->recordSoFar());
        break;
    case RoomButtons::kBackTag:
        g_gameSound->playEffectSound(GameSound::kDoorBell);
        // The bar's Back always asks to leave, whatever is open over the room.
        closeOverlays();
        onBackKeyPress();
        break;
    case RoomButtons::kUndoTag:
        if (!g_logic->humanToMove() || !g_logic->avaiableUndo()) break;
        buttons_.set(false, false, false, false);
        questions_.offerAdFirst([this] { undo(); }, [this] { buttons_.forHumanTurn(); });
        break;
    case RoomButtons::kRestartTag:
        if (!g_logic->humanToMove()) break;
        questions_.askRestart();
        break;
    case RoomButtons::kHintTag:
        QLOG("gameState %d playerTurn %d", g_logic->gameState(), g_logic->playerTurn());
        if (!g_logic->humanToMove() || RoomTwoPlayers::active()) break;
        buttons_.set(false, false, false, false);
        if (g_userInfo->hintsLeft <= 0) {
            boardView_.say(text("HINT_LIMIT"), 2.f);
            buttons_.forHumanTurn();
            break;
        }
        questions_.offerAdFirst([this] { hint(); }, [this] { buttons_.forHumanTurn(); });
        break;
    case 6:
        questions_.track(g_layerMgr->showGUISetting());
        break;
    case RoomTurnButton::kTag:
        turnBoard();
        break;
    case RoomGameMenu::kMenuTag:
        gameMenu_.toggle();
        break;
    case RoomGameMenu::kResignTag:
        gameMenu_.close();
        if (!g_logic->humanToMove()) break;
        // Two players: the side to move resigns, and the question says which.
        questions_.askResign(!RoomTwoPlayers::active()    ? "ASK_RESIGN"
                             : g_logic->playerTurn() == 0 ? "ASK_RESIGN_RED"
                                                          : "ASK_RESIGN_BLACK",
                             [] { g_logic->resign(); });
        break;
    case RoomGameMenu::kDrawTag:
        gameMenu_.close();
        if (!g_logic->humanToMove()) break;
        // Two players at one board agree to a draw when they both say so: asked first.
        if (RoomTwoPlayers::active()) {
            questions_.askDrawAgreed([] { g_logic->offerDraw(); });
            break;
        }
        boardView_.say(text(g_logic->offerDraw() ? "DRAW_ACCEPTED" : "DRAW_REFUSED"), 2.f);
        break;
    case kStartTag:
        touchButtonStart();
        break;
    default:
        break;
    }
}

bool GUIRoom::turnBoard() {
    if (!g_logic || !g_logic->getGameRule() || !boardView_.turn(*g_logic->getGameRule())) return false;
    twoPlayers_.showSides();
    return true;
}

void GUIRoom::undo() {
    // Changes nothing on the board yet: the pieces go back when SCREEN_UNDO arrives in
    // processUndo().
    post(LogicGame::UNDO);
    showInterstitial();
}

void GUIRoom::hint() {
    post(LogicGame::HINT);
    play_.putDownSelected();
    showInterstitial();
}

void GUIRoom::processUndo(const TakeBackPayload& takeBack) {
    boardView_.marks().clearHint();
    play_.showTakeBack(takeBack);
    // The player's turn again, with a fresh clock.
    clocks_.startTurn(chairToMove(), playingSetPosition());
    buttons_.forHumanTurn();
    // Two players: the side to move again faces the board once the pieces are back.
    if (RoomTwoPlayers::active()) later(kTakeBackSeconds, [this] { twoPlayers_.faceSideToMove(); });
}

void GUIRoom::onBackKeyPress() {
    // The back key ends a solution being shown, as its Close does.
    if (solution_.playing()) {
        solution_.close();
        return;
    }
    // The back key first closes the game menu or the move list open over the room.
    if (closeOverlays()) return;
    const int state = g_logic->gameState();
    if (state == 1 || state == 2) {
        // During a search the search is stopped while the question is open; otherwise a
        // move or a take back being shown lets the key wait.
        const bool paused = g_logic->pauseSearch();
        if (g_logic->isBusy() && !paused) return;
        // OK leaves (a normal game is saved whenever the turn comes back to the player; a
        // game of two players is not kept); Cancel stays and the game goes on.
        const auto leaving = RoomTwoPlayers::active()      ? RoomQuestions::Leaving::TwoPlayers
                             : g_logic->getGameType() == 0 ? RoomQuestions::Leaving::Saved
                                                           : RoomQuestions::Leaving::GivenUp;
        questions_.askLeave(
            leaving, [this] { leaveRoom(); }, [] { g_logic->resumeSearch(); });
        return;
    }
    leaveRoom();
}

bool GUIRoom::closeOverlays() {
    const bool open = gameMenu_.isOpen() || moveList_.isOpen();
    gameMenu_.close();
    if (moveList_.isOpen()) moveList_.toggle();
    return open;
}

void GUIRoom::leaveRoom() {
    hideGUI();
    g_layerMgr->showLobby();
    // Asked when it is due, and when nothing else is open by then (the leave question
    // that led here has gone).
    if (RateReminder::dueNow())
        g_handlerMsg->setTimeout(
            [] {
                if (RateReminder::mayAsk()) g_layerMgr->showVote();
            },
            0.5);
}

// ---- the board's taps ----

bool GUIRoom::onTouchBegan(platform::Touch& touch) {
    return touches_.began(touch.getLocation());
}

void GUIRoom::onTouchMoved(platform::Touch& touch) {
    touches_.moved(touch.getLocation());
}

void GUIRoom::onTouchEnded(platform::Touch& touch) {
    if (const auto cell = touches_.ended(touch.getLocation())) tapPoint(*cell);
}

void GUIRoom::tapPoint(int cellId) {
    QLOG("GameState %d PlayerTurn %d", g_logic->gameState(), g_logic->playerTurn());
    // A tap on the board steps a solution being shown.
    if (solution_.playing()) {
        solution_.stepNow();
        return;
    }
    if (!g_logic->humanToMove() || starting_) return;
    post(LogicGame::SELECT_CHESS, CellPayload{cellId});
}

bool GUIRoom::takesKey(platform::KeyCode code) {
    return code == platform::KeyCode::F || RoomKeys::takes(code) || BaseLayer::takesKey(code);
}

void GUIRoom::onKeyPressed(platform::KeyCode code) {
    if (code == platform::KeyCode::F) {
        turnBoard();
        return;
    }
    if (!RoomKeys::pressed(code, boardView_, getFocusRing())) BaseLayer::onKeyPressed(code);
}

void GUIRoom::onKeyReleased(platform::KeyCode code) {
    if (!RoomKeys::released(code, boardView_, getFocusRing(), [this](int cell) { tapPoint(cell); }))
        BaseLayer::onKeyReleased(code);
}
