// Text a player pastes: a FEN starts a game there, a record is read whole, anything else
// is refused with its reason.
#include "Classes/Game/Logic/PastedGame.h"

#include <gtest/gtest.h>

namespace {

TEST(PastedGame, AFenOrARecordBecomesAGame) {
    struct Case {
        std::string text;
        std::string fen;
        std::vector<std::string> moves;
    };
    // Blanks around a FEN are dropped and a missing side becomes red. The standard start is stored
    // as an empty fen, the same as a record without a FEN, so both compare equal.
    const Case cases[] = {
        {"  3k5/4a4/9/9/9/9/9/9/4R4/5K3 b\n", "3k5/4a4/9/9/9/9/9/9/4R4/5K3 b", {}},
        {"3k5/4a4/9/9/9/9/9/9/4R4/5K3", "3k5/4a4/9/9/9/9/9/9/4R4/5K3 r", {}},
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r", "", {}},
        {"[Game \"Chinese Chess\"]\n\n1. C2.5 H8+7 *\n", "", {"h2e2", "h9g7"}},
        {"1. 炮二平五 馬８進７", "", {"h2e2", "h9g7"}},
    };
    // The record and error are new for each case, so no moves or start position carry over from
    // the case before.
    for (const auto& c : cases) {
        GameRecord r;
        std::string error;
        ASSERT_TRUE(PastedGame::read(c.text, r, error)) << c.text << ": " << error;
        EXPECT_EQ(r.fen, c.fen) << c.text;
        EXPECT_EQ(r.moves, c.moves) << c.text;
    }
}

TEST(PastedGame, TextThatIsNoGameIsRefusedWithItsReason) {
    struct Case {
        std::string text;
        std::string error;
    };
    // FEN errors carry no line number, while text not taken for a FEN goes on to be read as a
    // record, so 'hello' is reported with its line and move. In the third case red is to move
    // while its rook on e0 already attacks the king on e9.
    const Case cases[] = {
        {" \n\t", "there is nothing to read"},
        {"3k5/4a4/9/9/9/9/9/9/4R4/5KX3 b", "bad FEN: unknown piece letter 'X'"},
        {"4k4/9/9/9/9/9/9/9/9/3KR4 r", "bad FEN: the side not to move is in check"},
        {"hello there", "line 1: move 1 (red): no legal move is written 'hello'"},
    };
    for (const auto& c : cases) {
        GameRecord r;
        std::string error;
        EXPECT_FALSE(PastedGame::read(c.text, r, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
