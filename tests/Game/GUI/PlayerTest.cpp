// The player panels: their layouts, names, stars and portraits for the levels and game
// types the game screen gives them, and the turn time.
#include "tests/Game/GUI/GuiFixture.h"

#include "BaseCode/Common/Avatar.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Game/GUI/Player.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/TextureCache.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <string>

namespace {

class PlayerTest : public GuiFixture {
protected:
    // Adds the panel to the screen as the game would, and passes on null when creation failed, so
    // callers assert first.
    std::shared_ptr<Player> panel(int chair) {
        auto p = Player::create(chair);
        if (p) screen_->addChild(p);
        return p;
    }
    // Counts the visible stars and also checks that they have no gap. With stars 1, 2 and 4
    // visible, the count is 2 when n reaches 4, where 3 is expected, and the test fails.
    static int litStars(const Player& p) {
        int lit = 0;
        for (int n = 1; n <= Player::kStars; ++n) {
            EXPECT_NE(p.getStar(n), nullptr) << n;
            if (p.getStar(n) && p.getStar(n)->isVisible()) {
                EXPECT_EQ(lit, n - 1) << "stars light from the first";
                ++lit;
            }
        }
        return lit;
    }
    // Compares texture objects rather than file names, relying on the cache to return the same
    // texture for the same path. A picture that does not load gives false, so two missing textures
    // never count as a match.
    static bool shows(const Player& p, const std::string& picture) {
        auto texture = platform::Director::instance().getTextureCache().addImage(picture);
        return texture && p.getAvatar() && p.getAvatar()->getSprite() &&
               p.getAvatar()->getSprite()->getTexture() == texture;
    }
};

TEST_F(PlayerTest, BothChairsLoadWithNoStarAndTheirPortraits) {
    for (int chair : {0, 1}) {
        auto p = panel(chair);
        ASSERT_TRUE(p) << chair;
        EXPECT_EQ(p->getLayerId(), Player::kLayerId);
        EXPECT_EQ(p->getChair(), chair);
        EXPECT_EQ(p->getTurnTime(), 180);
        EXPECT_EQ(litStars(*p), 0);
        ASSERT_NE(p->getAvatar(), nullptr);
        // The player has their own portrait, the computer the first boss's.
        EXPECT_TRUE(shows(*p, chair == 0 ? "res/Common/Player/avatar.png" : "res/Common/Player/avatar1.png"));
        // The portrait sits on its frame.
        const platform::Node* frame = p->getImage("imgBG");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(p->getAvatar()->getPosition().x, frame->getPosition().x);
        EXPECT_EQ(p->getAvatar()->getPosition().y, frame->getPosition().y);
    }
}

TEST_F(PlayerTest, NoLayoutNoPanel) {
    // Replaces the search paths set up by the fixture, so the layout file cannot be found and
    // create() has to return null.
    platform::FileUtils::instance().setSearchPaths({"NoSuchFolder"});
    EXPECT_EQ(Player::create(0), nullptr);
}

TEST_F(PlayerTest, LocalizationNamesTheChosenBossOrThePlayer) {
    // Set before the panels are created, because their names are expected right away, without a
    // call to localization().
    g_userInfo->bossIndex = 3;
    auto me = panel(0);
    auto boss = panel(1);
    ASSERT_TRUE(me && boss);
    EXPECT_EQ(me->getNameLabel()->getString(), "Me");
    EXPECT_EQ(boss->getNameLabel()->getString(), "Boss three");
    g_userInfo->bossIndex = 0;
    // Language 0 makes the fixture's language source answer true, which selects the VI_ texts. A
    // key without a text comes back as the key itself, as the boss's name shows.
    g_userInfo->languageGame = 0;
    me->localization();
    boss->localization();
    EXPECT_EQ(me->getNameLabel()->getString(), "Bạn");
    EXPECT_EQ(boss->getNameLabel()->getString(), "VI_LEVEL_0"); // no Vietnamese text in the table
}

TEST_F(PlayerTest, SetInfoShowsNameStarsAndPortrait) {
    // Stars are level + 1, at most five: level 2 lights three, and levels 4 and 5 both light five.
    // The portrait has no such limit, so level 5 shows avatar6. Level -1 means no stars, and is
    // kept as level 0 with the first portrait. A given name wins over the level's text. In game
    // type 1, level 0 is taken as 5, but level 1 stays as it is.
    const struct {
        int gameType;
        int level;
        const char* name;
        const char* shown;
        int stars;
        int levelAfter;
        const char* portrait;
    } cases[] = {
        {0, -1, "Me", "Me", 0, 0, "res/Common/Player/avatar1.png"},
        {0, 0, "", "Boss zero", 1, 0, "res/Common/Player/avatar1.png"},
        {0, 2, "", "Boss two", 3, 2, "res/Common/Player/avatar3.png"},
        {0, 4, "", "Boss four", 5, 4, "res/Common/Player/avatar5.png"},
        {0, 5, "", "Boss five", 5, 5, "res/Common/Player/avatar6.png"},
        // A set position: the computer is the strongest boss.
        {1, 0, "", "Boss five", 5, 5, "res/Common/Player/avatar6.png"},
        {1, 1, "Me", "Me", 2, 1, "res/Common/Player/avatar2.png"},
    };
    for (const auto& c : cases) {
        g_logic->setGameType(c.gameType);
        // A fresh panel for each case, so nothing lit by the case before can hide a mistake.
        auto p = panel(1);
        ASSERT_TRUE(p);
        p->setInfo(c.level, c.name);
        EXPECT_EQ(p->getNameLabel()->getString(), c.shown) << c.level << " " << c.gameType;
        EXPECT_EQ(litStars(*p), c.stars) << c.level << " " << c.gameType;
        EXPECT_EQ(p->getLevel(), c.levelAfter) << c.level << " " << c.gameType;
        EXPECT_TRUE(shows(*p, c.portrait)) << c.level << " " << c.gameType;
    }
}

TEST_F(PlayerTest, ThePlayersPortraitStaysWhateverTheProgress) {
    g_logic->setGameType(0);
    auto me = panel(0);
    ASSERT_TRUE(me);
    // The same levels would change the portrait in chair 1; in chair 0 the level must leave it
    // alone.
    for (int level : {-1, 0, 3, 5}) {
        me->setInfo(level, "Me");
        EXPECT_TRUE(shows(*me, "res/Common/Player/avatar.png")) << level;
    }
}

TEST_F(PlayerTest, AWeakerOpponentAfterAStrongerOneShowsItsOwnStars) {
    g_logic->setGameType(0);
    auto p = panel(1);
    ASSERT_TRUE(p);
    p->setInfo(4, "");
    EXPECT_EQ(litStars(*p), 5);
    // The panel is reused on purpose: going from level 4 to level 1 must put out three of the five
    // stars, not just light the first two.
    p->setInfo(1, "");
    EXPECT_EQ(litStars(*p), 2);
    EXPECT_TRUE(shows(*p, "res/Common/Player/avatar2.png"));
    p->setInfo(-1, "Me");
    EXPECT_EQ(litStars(*p), 0);
}

TEST_F(PlayerTest, TurnTimeCountsDownToZeroAndUp) {
    auto p = panel(0);
    ASSERT_TRUE(p);
    // Both decTime() and incTime() return the time after the change, so the first step from 180
    // gives 179.
    EXPECT_EQ(p->decTime(), 179);
    p->resetTurnTime(2);
    EXPECT_EQ(p->decTime(), 1);
    EXPECT_EQ(p->decTime(), 0);
    // A further step at zero stays at zero and does not go negative.
    EXPECT_EQ(p->decTime(), 0);
    EXPECT_EQ(p->getTurnTime(), 0);
    EXPECT_EQ(p->incTime(), 1);
    p->resetTurnTime(599);
    // Counting up is not held at the starting 180 seconds.
    EXPECT_EQ(p->incTime(), 600);
    p->resetTurnTime(Player::kTurnTime);
    EXPECT_EQ(p->getTurnTime(), 180);
}

// A set position's number and goal on the computer's panel, in the game's own texts of
// both languages, for the widest pair the list gives (position 120; the longest mate is in
// 7, and every length is one digit): each line at a readable size of its own, inside the
// panel, the goal under the number; a boss shown again hides the goal.
TEST_F(PlayerTest, ASetPositionsNumberAndGoalEachStayReadableInsideThePanel) {
    // The fixture's small table has no set position texts, so the real ones are loaded; only their
    // true lengths make the size checks below meaningful.
    LocalizedStrings::loadFile("res/Localized_vi");
    LocalizedStrings::loadFile("res/Localized_en");
    g_logic->setGameType(1);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Has to come before the lookups below, which choose their text by the current language.
        g_userInfo->languageGame = language;
        auto p = panel(1);
        ASSERT_TRUE(p);
        std::string number = LocalizedStrings::getLocalization("SET_POSITION");
        // The panel is handed finished lines, so the placeholders are filled in here.
        Utils::replaceAll(number, "%n", "120");
        std::string goal = LocalizedStrings::getLocalization("SET_POSITION_GOAL");
        Utils::replaceAll(goal, "%m", "7");
        p->showSetPosition(number, goal);
        platform::Text* numberLine = p->getNameLabel();
        platform::Text* goalLine = p->getGoalLabel();
        ASSERT_NE(goalLine, nullptr);
        EXPECT_EQ(numberLine->getString(), number);
        std::string shownGoal = goalLine->getString();
        // The panel may break the goal over several lines. Turning the breaks into blanks compares
        // the words without fixing where they wrap.
        std::replace(shownGoal.begin(), shownGoal.end(), '\n', ' ');
        EXPECT_EQ(shownGoal, goal);
        EXPECT_TRUE(goalLine->isVisible());
        // Shown sizes in points: the number at the name's 26, the goal at least 20.
        EXPECT_GE(numberLine->getFontSize() * numberLine->getScaleX(), 24.f);
        // Font size times scale is the size seen on screen; the font size alone would miss a line
        // that was scaled down to fit.
        EXPECT_GE(goalLine->getFontSize() * goalLine->getScaleX(), 20.f);
        const platform::Node* frame = p->getImage("imgPanel");
        ASSERT_NE(frame, nullptr);
        // The frame's position is taken as its centre, so each edge lies half the scaled size
        // away: at x 100, width 200 and scale 0.5, the right edge is at 150. The bottom is then
        // the full scaled height below the top.
        const float right = frame->getPositionX() + frame->getContentSize().width * frame->getScaleX() * 0.5f;
        const float top = frame->getPositionY() + frame->getContentSize().height * frame->getScaleY() * 0.5f;
        const float bottom = top - frame->getContentSize().height * frame->getScaleY();
        const platform::Rect numberBox = numberLine->getBoundingBox();
        const platform::Rect goalBox = goalLine->getBoundingBox();
        for (const platform::Rect& box : {numberBox, goalBox}) {
            EXPECT_LE(box.maxX(), right);
            EXPECT_LE(box.maxY(), top);
            EXPECT_GE(box.minY(), bottom);
        }
        // The y axis points up, so the goal is under the number when its top is no higher than the
        // number's bottom.
        EXPECT_LE(goalBox.maxY(), numberBox.minY());
        // The game type is still 1 here, so it is the call to setInfo() itself that must hide the
        // goal.
        p->setInfo(0, "");
        EXPECT_FALSE(goalLine->isVisible());
    }
}

} // namespace
