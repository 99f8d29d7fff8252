// The computer's answer to a draw offer: taken after thirty plies on level material,
// refused earlier or with either side ahead by as little as a pawn.
#include "Classes/Game/Logic/DrawOffer.h"

#include "Classes/Game/Logic/GameRule.h"

#include <gtest/gtest.h>

TEST(DrawOffer, TakenOnlyLateAndOnLevelMaterial) {
    struct Case {
        const char* fen;
        int plies;
        int balance;
        bool accepted;
    };
    const Case cases[] = {
        {"r4k3/9/9/9/9/9/9/9/9/3K4R r", 30, 0, true},
        {"r4k3/9/9/9/9/9/9/9/9/3K4R r", 29, 0, false},
        {"r4k3/9/9/9/9/9/9/9/9/3K4R r", 0, 0, false},
        {"r4k3/9/9/9/9/9/9/9/P8/3K4R r", 60, 100, false},   // red a pawn up
        {"rc3k3/9/9/9/9/9/9/9/9/3K4R r", 60, -450, false},  // black a cannon up
        {"rc3k3/9/9/9/9/9/9/9/9/1H1K4R r", 60, -50, false}, // a horse for a cannon
        {"rh3k3/9/9/9/9/9/9/9/9/1H1K4R r", 40, 0, true},    // a horse each
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        auto rule = GameRule::create();
        ASSERT_GE(rule->readFEN(c.fen), 0);
        EXPECT_EQ(DrawOffer::materialBalance(*rule), c.balance);
        EXPECT_EQ(DrawOffer::accepted(*rule, c.plies), c.accepted) << c.plies;
    }
}
