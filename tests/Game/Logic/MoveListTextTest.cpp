// The move list's rows: numbered pairs in the chosen notation, a game opened by black,
// and a record that cannot be followed to its end.
#include "Classes/Game/Logic/MoveListText.h"

#include <gtest/gtest.h>

namespace {

using MoveNotation::Style;

std::vector<std::string> cells(const std::vector<MoveListText::Row>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(std::to_string(r.number) + "|" + r.red + "|" + r.black);
    return out;
}

TEST(MoveListText, RowsArePairsInTheChosenNotation) {
    GameRecord r;
    r.moves = {"h2e2", "h9g7", "h0g2"};
    EXPECT_EQ(cells(MoveListText::rows(r, Style::Wxf)), (std::vector<std::string>{"1|C2.5|H8+7", "2|H2+3|"}));
    EXPECT_EQ(cells(MoveListText::rows(r, Style::Vietnamese)),
              (std::vector<std::string>{"1|P2-5|M8.7", "2|M2.3|"}));
    r.fen = "5k3/1r7/9/9/9/9/1r7/9/9/3K5 b";
    r.moves = {"b3b0", "d0d1", "b0b1"};
    EXPECT_EQ(cells(MoveListText::rows(r, Style::Wxf)),
              (std::vector<std::string>{"1|...|+R+3", "2|K6+1|+R-1"}));
    r.moves = {"b3b0", "h2e2", "d0d1"};
    EXPECT_EQ(cells(MoveListText::rows(r, Style::Wxf)), (std::vector<std::string>{"1|...|+R+3"}));
    EXPECT_TRUE(MoveListText::rows(GameRecord{}, Style::Wxf).empty());
}

} // namespace
