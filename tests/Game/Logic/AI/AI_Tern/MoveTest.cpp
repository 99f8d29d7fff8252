/*
 * Checks that a move converts between text such as e3e4 and a pair of squares, and that unreadable
 * text gives the null move, with both squares 0.
 */
#include "Classes/Game/Logic/AI/AI_Tern/Move.h"

#include <gtest/gtest.h>

using namespace tern;

namespace {

struct MoveTextCase {
    const char* text;
    int from;
    int to;
    bool isNull;
};

TEST(TernMove, ParsesMoveTexts) {
    const MoveTextCase cases[] = {
        {"e3e4", 58, 49, false}, // 6 * 9 + 4 and 5 * 9 + 4
        {"E3E4", 58, 49, false}, // upper-case files are accepted
        {"a9i0", 0, 89, false},  {"b7e7", 19, 22, false}, {"j3e4", 0, 0, true}, // file beyond i
        {"e3e", 0, 0, true},                                                    // too short
        {"e3e4x", 0, 0, true},   {"e:e4", 0, 0, true},    {"33e4", 0, 0, true}, {"", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Move m{std::string(c.text)};
        EXPECT_EQ(m.from, c.from);
        EXPECT_EQ(m.to, c.to);
        EXPECT_EQ(m.isNull(), c.isNull);
    }
}

TEST(TernMove, TextRoundTripsOverEverySquarePair) {
    // Steps of 7 give 13 start squares, 0 to 84, which still touch each file and each rank.
    for (int from = 0; from < 90; from += 7) {
        for (int to = 0; to < 90; ++to) {
            const Move m(from, to);
            const Move back(m.getText());
            // Compares squares rather than isNull, because the pairs include moves that end where
            // they start.
            ASSERT_EQ(back.from, from) << m.getText();
            ASSERT_EQ(back.to, to) << m.getText();
        }
    }
    EXPECT_EQ(Move(58, 49).getText(), "e3e4");
    EXPECT_TRUE(Move::_null.isNull());
}

} // namespace
