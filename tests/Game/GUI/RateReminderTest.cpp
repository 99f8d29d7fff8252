// The rate question comes at most once every three days, and not over another dialog.
#include "Classes/Game/GUI/RateReminder.h"

#include "tests/support/FlowHarness.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

TEST(RateReminder, DueThreeDaysAfterItLastShowed) {
    const struct {
        const char* last;
        const char* today;
        bool due;
    } cases[] = {
        {"", "10-01-2027", true},            // never shown
        {"10-01-2027", "10-01-2027", false}, // today
        {"08-01-2027", "10-01-2027", false}, // two days ago
        {"07-01-2027", "10-01-2027", true},  // three days ago
        {"30-12-2026", "02-01-2027", true},  // across the year
        {"31-12-2026", "02-01-2027", false},
        {"12-01-2027", "10-01-2027", true}, // the clock went back
        {"junk", "10-01-2027", true},       // unreadable: as never
        {"31-02-2027", "10-01-2027", true}, // not a date
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateReminder::due(c.last, c.today), c.due) << c.last << " " << c.today;
}

TEST(RateReminder, NotAgainTheSameDayNorAfterRatingNorOverADialog) {
    FlowHarness h;
    g_userInfo->rateApp = 0;
    g_userInfo->localDate = "";
    EXPECT_TRUE(RateReminder::mayAsk());
    g_userInfo->localDate = Utils::saveLocalDate(); // shown today
    EXPECT_FALSE(RateReminder::mayAsk());
    g_userInfo->localDate = "";
    g_userInfo->rateApp = 1; // rated
    EXPECT_FALSE(RateReminder::mayAsk());
    g_userInfo->rateApp = 0;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.screen->onBackKeyPress(); // the leave question is open
    EXPECT_FALSE(RateReminder::mayAsk());
}
