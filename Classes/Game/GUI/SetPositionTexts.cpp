/*
 * Builds the set position's texts from localized patterns, filling their % marks with numbers from
 * g_logic. The solved notice joins the position's number, the moves and the time, one under the
 * other. The moves are read from the live game's history, so the notice must be built before
 * another game replaces it.
 */
#include "Classes/Game/GUI/SetPositionTexts.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/Logic/GameRecord.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/Game/Logic/MoveListText.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/GlobalHandles.h"

namespace {

// Rows of the move list on one line of the notice.
constexpr size_t kRowsPerLine = 2;

std::string text(const char* key) {
    return LocalizedStrings::getLocalization(key);
}

std::string numbered() {
    std::string number = text("SET_POSITION");
    Utils::replaceAll(number, "%n", std::to_string(g_logic->setPosition()));
    return number;
}

// The moves since the set position, as the move list writes them, two rows a line.
std::string movesPlayed() {
    // A record is rebuilt from the starting position and the history, since the move list's rows
    // are made from a record.
    GameRecord record;
    record.fen = g_logic->setPositionStart();
    for (const auto& m : g_logic->getGameRule()->getHistory()->getListMove())
        record.moves.push_back(Notation::moveText(m->from()->getCellId(), m->to()->getCellId()));
    const auto style =
        g_userInfo->languageGame != 0 ? MoveNotation::Style::Wxf : MoveNotation::Style::Vietnamese;
    const auto rows = MoveListText::rows(record, style);
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row 0 gets no separator, row 1 follows it after spaces, row 2 starts a new line, and so
        // on.
        if (i > 0) out += i % kRowsPerLine == 0 ? "\n" : "   ";
        out += std::to_string(rows[i].number) + ". " + rows[i].red;
        // The last row has no black move when the game ended on red's.
        if (!rows[i].black.empty()) out += ' ' + rows[i].black;
    }
    return out;
}

} // namespace

namespace SetPositionTexts {

void showTitle(Player* opponent) {
    if (!opponent || g_logic->setPosition() == 0) return;
    // Stays empty when no mate count is known, and the panel then gets the number alone.
    std::string goal;
    if (g_logic->setPositionMateIn() > 0) {
        goal = text("SET_POSITION_GOAL");
        Utils::replaceAll(goal, "%m", std::to_string(g_logic->setPositionMateIn()));
    }
    opponent->showSetPosition(numbered(), goal);
}

std::string solvedTitle() {
    return text("SOLVED");
}

std::string solvedNotice(int playerSeconds) {
    std::string time = text("SOLVED_TIME");
    Utils::replaceAll(time, "%t", Utils::num2Time(playerSeconds));
    return numbered() + "\n" + movesPlayed() + "\n" + time;
}

} // namespace SetPositionTexts
