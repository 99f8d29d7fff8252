// The boss dialog: the current-boss marker from the stored progress, choosing a boss
// (game type, chosen boss, its strength, the join-room request), closing it without a
// choice, and what taps do while it appears or leaves.
#include "tests/Game/GUI/GuiFixture.h"

#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/GUI/GUIBossLevel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <algorithm>

namespace {

class BossLevelTest : public GuiFixture {
protected:
    GUIBossLevel* open() {
        g_layerMgr->showBossLevel();
        auto* d = dialog<GUIBossLevel>(LayerMgr::kBossLevel);
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_EQ(d->getTag(), LayerMgr::kBossLevel);
        }
        return d;
    }
    // Every marker that shows, as the tags of their buttons.
    static std::vector<int> marked(const GUIBossLevel& d) {
        std::vector<int> tags;
        for (int tag = 1; tag <= GUIBossLevel::kBossCount; ++tag) {
            const platform::Button* button = d.getButton(tag);
            EXPECT_NE(button, nullptr) << tag;
            if (!button) continue;
            const platform::Node* marker = d.getControl("imgCurBoss", const_cast<platform::Button*>(button));
            EXPECT_NE(marker, nullptr) << tag;
            if (marker && marker->isVisible()) tags.push_back(tag);
        }
        return tags;
    }
    // The boss of each join (the controller and the room read the chosen boss from the
    // user record).
    std::vector<int> joins() const {
        std::vector<int> bosses;
        for (const auto& s : sent)
            if (s.action == LogicGame::JOIN_ROOM) bosses.push_back(g_userInfo->bossIndex);
        return bosses;
    }
};

// The marked tag is the progress plus one: 3 marks tag 4. A progress of -1 would need tag 0 and 6
// would need tag 7; no card has either, so nothing is marked.
TEST_F(BossLevelTest, TheStoredProgressMarksOneBossOrNone) {
    const struct {
        int progress;
        std::vector<int> marked;
    } cases[] = {{-1, {}}, {0, {1}}, {3, {4}}, {5, {6}}, {6, {}}};
    for (const auto& c : cases) {
        g_userInfo->bossLevel = c.progress;
        GUIBossLevel* d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(marked(*d), c.marked) << c.progress;
        // Taken away at once, so that the next case opens a dialog that reads its own progress.
        d->removeFromParent();
    }
}

TEST_F(BossLevelTest, CardsShowTitleNamesAndPortraitFrames) {
    GUIBossLevel* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getLabel("lblTitle")->getString(), "Choose");
    const char* names[] = {"Boss zero", "Boss one, the long-named", "Boss two", "Boss three", "Boss four",
                           "Boss five"};
    // The long name is shrunk to the band it sits on, and the other five with it: the six
    // names show at one size.
    float widest = 0.0f;
    for (int tag = 1; tag <= 6; ++tag) {
        platform::Button* button = d->getButton(tag);
        ASSERT_NE(button, nullptr);
        const platform::Text* name = d->getLabel("txtLevel", button);
        EXPECT_EQ(name->getString(), names[tag - 1]);
        const float shown = name->getContentSize().width * name->getScale();
        EXPECT_LE(shown, button->getContentSize().width * GUIBossLevel::kNameWidth + 0.01f) << tag;
        widest = std::max(widest, shown);
        EXPECT_LT(name->getScale(), 1.0f) << tag;
        EXPECT_FLOAT_EQ(name->getScale(), d->getLabel("txtLevel", d->getButton(2))->getScale()) << tag;
        EXPECT_FLOAT_EQ(d->getImage("imgBGAvt", button)->getScale(), 0.7f);
    }
    EXPECT_FLOAT_EQ(widest, d->getButton(2)->getContentSize().width * GUIBossLevel::kNameWidth);
    // The close button is no boss.
    const platform::Button* close = d->getButton("btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->getTag() < 1 || close->getTag() > 6);
}

TEST_F(BossLevelTest, ChoosingABossRecordsItAndAsksToJoin) {
    const struct {
        int tag;
        int index;
        // The strength is not a fixed step per boss: from index 0 to 3 it rises by 6, from 3 to 5
        // only by 2.
        int strength;
    } cases[] = {{1, 0, 2}, {4, 3, 8}, {6, 5, 10}};
    for (const auto& c : cases) {
        sent.clear();
        // The starting values differ from every expected result. Type 1 must become 0, and
        // progress 2 would mark tag 3, which no case taps, so the marker seen later comes from the
        // tap.
        g_logic->setGameType(1);
        g_userInfo->bossLevel = 2;
        GUIBossLevel* d = open();
        ASSERT_NE(d, nullptr);
        // Lets the appearance finish; a tap before that would be ignored.
        run(0.3f);
        tap(d->getButton(c.tag));
        // These are read before any more time passes: the choice must be stored by the tap itself,
        // not when the dialog has gone.
        EXPECT_EQ(g_logic->getGameType(), 0) << c.tag;
        EXPECT_EQ(g_userInfo->bossIndex, c.index) << c.tag;
        EXPECT_EQ(g_userInfo->getBossLevel(), c.strength) << c.tag;
        EXPECT_EQ(marked(*d), std::vector<int>{c.tag}); // seen while the dialog shrinks
        run(0.3f);
        EXPECT_EQ(joins(), std::vector<int>{c.index}) << c.tag;
        EXPECT_EQ(dialog<GUIBossLevel>(LayerMgr::kBossLevel), nullptr) << "closed";
    }
}

// The card under the bosses (tag 7) chooses two players: a normal game, the boss chosen
// before left as it was, and a join; a boss chosen next is a boss game again. From a
// position to play from, the two players play from it.
TEST_F(BossLevelTest, TheTwoPlayerCardChoosesAGameOfTwoPlayers) {
    LocalizedStrings::loadText(R"("EN_TWO_PLAYERS" = "Two players";)");
    g_logic->setGameType(1);
    g_userInfo->bossIndex = 4;
    GUIBossLevel::playFrom("4k4/9/9/9/9/9/9/9/9/3K4R b");
    auto* d = dialog<GUIBossLevel>(LayerMgr::kBossLevel);
    ASSERT_NE(d, nullptr);
    platform::Button* two = d->getButton(GUIBossLevel::kTwoPlayersTag);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getName(), "btnTwoPlayers");
    EXPECT_EQ(d->getLabel("txtTwoPlayers", two)->getString(), "Two players");
    run(0.3f);
    tap(two);
    run(0.3f);
    EXPECT_EQ(g_logic->getGameType(), 0);
    EXPECT_TRUE(g_logic->twoPlayers());
    EXPECT_TRUE(g_logic->hasPositionToPlay());
    EXPECT_EQ(g_userInfo->bossIndex, 4);
    EXPECT_EQ(joins(), std::vector<int>{4});
    EXPECT_EQ(dialog<GUIBossLevel>(LayerMgr::kBossLevel), nullptr) << "closed";

    sent.clear();
    d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton(2));
    run(0.3f);
    EXPECT_FALSE(g_logic->twoPlayers());
    EXPECT_EQ(joins(), std::vector<int>{1});
    // A set position chosen after two players is no game of two players.
    g_logic->chooseTwoPlayers(true);
    g_logic->setGameType(1);
    EXPECT_FALSE(g_logic->twoPlayers());
}

TEST_F(BossLevelTest, ASecondTapWhileLeavingJoinsNoSecondRoom) {
    GUIBossLevel* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton(2));
    // Two frames are too few for the dialog to finish leaving, so it still exists when the second
    // choice arrives.
    frames(2);
    // Calling the handler directly skips the hit test, so the dialog itself has to refuse the
    // call. If it were taken, boss index 2 would show up in the joins or in the stored index.
    d->onButtonRelease(d->getButton(3), 3);
    run(0.3f);
    EXPECT_EQ(joins(), std::vector<int>{1});
    EXPECT_EQ(g_userInfo->bossIndex, 1);
}

TEST_F(BossLevelTest, CloseButtonLeavesTheChoiceAlone) {
    g_logic->setGameType(1);
    g_userInfo->bossIndex = 2;
    GUIBossLevel* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton("btnClose"));
    // Busy from the tap on; the next call has to be refused in this state.
    EXPECT_TRUE(d->isBusy());
    // A boss tapped while it leaves is not taken.
    d->onButtonRelease(d->getButton(5), 5);
    run(0.3f);
    EXPECT_EQ(dialog<GUIBossLevel>(LayerMgr::kBossLevel), nullptr);
    EXPECT_EQ(g_logic->getGameType(), 1);
    EXPECT_EQ(g_userInfo->bossIndex, 2);
    EXPECT_TRUE(joins().empty());
}

TEST_F(BossLevelTest, FogClosesOnlyAfterTheAppearance) {
    GUIBossLevel* d = open();
    ASSERT_NE(d, nullptr);
    const platform::Vec2 beside{20.0f, 20.0f}; // outside the dialog's body
    // Five frames leave the dialog still appearing.
    frames(5);
    tapAt(beside);
    // Long enough for a dialog that had begun to leave to be gone, so finding it afterwards means
    // the tap was dropped.
    run(0.3f);
    ASSERT_NE(dialog<GUIBossLevel>(LayerMgr::kBossLevel), nullptr)
        << "a tap during the appearance does nothing";
    // A tap on the body does not reach the fog.
    tapAt(d->getImage("imgBG")->convertToWorldSpace({330.0f, 60.0f}));
    run(0.3f);
    ASSERT_NE(dialog<GUIBossLevel>(LayerMgr::kBossLevel), nullptr);
    tapAt(beside);
    run(0.3f);
    EXPECT_EQ(dialog<GUIBossLevel>(LayerMgr::kBossLevel), nullptr);
    EXPECT_TRUE(joins().empty());
    // Stricter than the line above: closing by the fog sends no request of any kind.
    EXPECT_TRUE(sent.empty());
}

} // namespace
