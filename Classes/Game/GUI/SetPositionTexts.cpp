#include "Classes/Game/GUI/SetPositionTexts.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/GlobalHandles.h"

namespace {

std::string text(const char* key) {
    return LocalizedStrings::getLocalization(key);
}

std::string numbered() {
    std::string number = text("SET_POSITION");
    Utils::replaceAll(number, "%n", std::to_string(g_logic->setPosition()));
    return number;
}

} // namespace

namespace SetPositionTexts {

void showTitle(Player* opponent) {
    if (!opponent || g_logic->setPosition() == 0) return;
    std::string goal;
    if (g_logic->setPositionMateIn() > 0) {
        goal = text("SET_POSITION_GOAL");
        Utils::replaceAll(goal, "%m", std::to_string(g_logic->setPositionMateIn()));
    }
    opponent->showSetPosition(numbered(), goal);
}

std::string solvedNotice(int playerSeconds) {
    std::string moves;
    FastBoard board;
    if (board.load(g_logic->setPositionStart())) {
        const auto style =
            g_userInfo->languageGame != 0 ? MoveNotation::Style::Wxf : MoveNotation::Style::Vietnamese;
        int n = 0;
        for (const auto& m : g_logic->getGameRule()->getHistory()->getListMove()) {
            FastBoard::MoveList legal;
            board.legalMoves(legal);
            const FastBoard::Move* played = nullptr;
            for (int i = 0; i < legal.size && !played; ++i)
                if (legal.moves[i].from == m->from()->getCellId() &&
                    legal.moves[i].to == m->to()->getCellId())
                    played = &legal.moves[i];
            if (!played) break;
            if (board.sideToMove() == 0)
                moves += (moves.empty() ? "" : "  ") + std::to_string(++n) + ". ";
            else
                moves += ' ';
            moves += MoveNotation::write(board, *played, style);
            board.make(*played);
        }
    }
    std::string time = text("SOLVED_TIME");
    Utils::replaceAll(time, "%t", Utils::num2Time(playerSeconds));
    return text("SOLVED") + "\n" + numbered() + "\n" + moves + "\n" + time;
}

} // namespace SetPositionTexts
