// The rating dialog: its texts, the date it records when it opens, and its two answers.
#include "tests/Game/GUI/GuiFixture.h"

#include "Classes/Game/GUI/GUIVoteGame.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <functional>

namespace {

// Opens the rating dialog through the layer manager and follows each answer to where it lands: the
// live g_userInfo, the settings store behind it, and the `opened` list of requested links. Most
// tests let frames pass after opening, because the dialog does not take input while it is still
// appearing. Whether it has closed is judged by looking it up again among the main layer's
// children, where null means gone.
class VoteGameTest : public GuiFixture {
protected:
    // Gives back null when the dialog is not found, so callers must assert on the result before
    // using it. The scene owns the dialog, so the pointer must not be used once the dialog may
    // have closed.
    GUIVoteGame* open() {
        g_layerMgr->showVote();
        auto* d = dialog<GUIVoteGame>(LayerMgr::kVote);
        if (d) {
            EXPECT_EQ(d->getTag(), LayerMgr::kVote);
        }
        return d;
    }
    // Reads the settings through a second UserInfo on the same store, so a value changed only in
    // g_userInfo's memory and never saved shows up as a difference.
    UserInfo stored() {
        UserInfo again(store());
        again.setLocalData();
        return again;
    }
};

TEST_F(VoteGameTest, OpeningShowsTheTextsAndRecordsTheDateEvenWhenClosed) {
    // The date has to start empty, or the later non-empty check would not prove that opening the
    // dialog set it.
    ASSERT_TRUE(g_userInfo->localDate.empty());
    GUIVoteGame* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getLabel("txtTitle")->getString(), "Rate us");
    EXPECT_EQ(d->getLabel("txtMsg")->getString(), "Do you like it?");
    EXPECT_FLOAT_EQ(d->getLabel("txtMsg")->getTextAreaSize().width, GUIVoteGame::kMessageWidth);
    EXPECT_EQ(d->getButton("btnRate")->getTitleText(), "OK");
    EXPECT_FALSE(g_userInfo->localDate.empty());
    run(0.3f);
    tap(d->getButton("btnClose"));
    run(0.3f);
    EXPECT_EQ(dialog<GUIVoteGame>(LayerMgr::kVote), nullptr);
    EXPECT_EQ(g_userInfo->rateApp, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(stored().localDate, g_userInfo->localDate);
}

TEST_F(VoteGameTest, RatingIsStoredForGood) {
    GUIVoteGame* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton("btnRate"));
    // Fatal on purpose, because the next line indexes opened[0].
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("com.brivex.cotuong"), std::string::npos);
    EXPECT_EQ(g_userInfo->rateApp, 1);
    EXPECT_FALSE(g_userInfo->avaiableRateApp());
    EXPECT_EQ(stored().rateApp, 1);
    run(0.3f);
    EXPECT_EQ(dialog<GUIVoteGame>(LayerMgr::kVote), nullptr);
}

TEST_F(VoteGameTest, OtherTagsDoNothing) {
    GUIVoteGame* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    // Tag 7 belongs to neither answer. The handler is called directly since no button carries it.
    d->onButtonRelease(nullptr, 7);
    run(0.3f);
    EXPECT_EQ(dialog<GUIVoteGame>(LayerMgr::kVote), d);
    EXPECT_EQ(g_userInfo->rateApp, 0);
}

TEST_F(VoteGameTest, FogTapAfterTheAppearanceCloses) {
    GUIVoteGame* d = open();
    ASSERT_NE(d, nullptr);
    // Three frames are too few for the appearance to finish, so the first tap must be ignored. The
    // same tap after run(0.3f), which is 18 + 2 = 20 frames, closes the dialog.
    frames(3);
    tapAt({10.0f, 10.0f});
    run(0.3f);
    ASSERT_EQ(dialog<GUIVoteGame>(LayerMgr::kVote), d);
    tapAt({10.0f, 10.0f});
    run(0.3f);
    EXPECT_EQ(dialog<GUIVoteGame>(LayerMgr::kVote), nullptr);
    EXPECT_EQ(g_userInfo->rateApp, 0);
}

} // namespace

TEST_F(VoteGameTest, WhereNothingOpensAddressesTheStorePageIsShown) {
    // Replaces the fixture's opener with one that reports failure for each address. The lambda
    // holds `this`, and TearDown clears the opener before the fixture goes away.
    PlatformUtils::setUrlOpener([this](const std::string& url) {
        opened.push_back(url);
        return false;
    });
    GUIVoteGame* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton("btnRate"));
    EXPECT_EQ(opened.size(), 2u); // the store app, then the web page: neither opened
    run(0.5f);
    // The message dialog shows the web page's address.
    std::function<bool(const platform::Node&)> shows = [&](const platform::Node& node) {
        if (const auto* text = dynamic_cast<const platform::Text*>(&node);
            text && text->getString().find(std::string(PlatformUtils::kStoreWebPage) +
                                           "com.brivex.cotuong") != std::string::npos)
            return true;
        // Searches depth first, since the text may sit at any level below the scene. The lambda
        // calls itself through the std::function it captured by reference.
        for (const auto& child : node.getChildren())
            if (shows(*child)) return true;
        return false;
    };
    EXPECT_TRUE(shows(*director().getRunningScene()));
}
