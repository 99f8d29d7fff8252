// The list of the set positions: each tile's mark for a stored record (solved, solved with
// help, the next one ringed, one not reached greyed), and what a tap on a tile does.
#include "tests/Game/GUI/GuiFixture.h"

#include "Classes/Game/GUI/GUISetPositionList.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Platform/Scene/Label.h"
#include "Platform/UI/Button.h"

namespace {

class SetPositionListTest : public GuiFixture {
protected:
    // A record whose next position is 4: 1 solved, 2 solved with help, 3 solved by an
    // older record (before the marks).
    GUISetPositionList* open() {
        g_userInfo->levelGame = 4;
        g_userInfo->setPositionMarks = "12";
        g_layerMgr->showSetPositionList();
        return dialog<GUISetPositionList>(LayerMgr::kSetPositionList);
    }
    int joins() const {
        int n = 0;
        for (const auto& s : sent)
            if (s.action == LogicGame::JOIN_ROOM) ++n;
        return n;
    }
};

TEST_F(SetPositionListTest, EachTileIsMarkedAsTheRecordSays) {
    GUISetPositionList* d = open();
    ASSERT_NE(d, nullptr);
    const auto gold = SheetWidgets::kGold;
    const auto paper = SheetWidgets::kPaper;
    const struct {
        int position;
        platform::Color3B number;
        bool ringed;
        bool greyed;
    } cases[] = {{1, {gold.r, gold.g, gold.b}, false, false}, {2, {240, 214, 150}, false, false},
                 {3, {gold.r, gold.g, gold.b}, false, false}, {4, {paper.r, paper.g, paper.b}, true, false},
                 {5, {190, 172, 150}, false, true},           {120, {190, 172, 150}, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        platform::Button* tile = d->tile(c.position);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTitleText(), std::to_string(c.position));
        ASSERT_NE(tile->getTitleRenderer(), nullptr);
        const platform::Color3B number = tile->getTitleRenderer()->getColor();
        EXPECT_EQ(number.r, c.number.r);
        EXPECT_EQ(number.g, c.number.g);
        EXPECT_EQ(number.b, c.number.b);
        bool ringed = false;
        for (const auto& child : tile->getChildren())
            ringed = ringed || (child && child->getName() == "ringNext");
        EXPECT_EQ(ringed, c.ringed);
        EXPECT_EQ(tile->getOpacity() < 255, c.greyed);
    }
    EXPECT_EQ(d->tile(0), nullptr);
    EXPECT_EQ(d->tile(121), nullptr);
}

// A reached tile (solved or the next) closes the list and joins the set-position room;
// one not reached does nothing.
TEST_F(SetPositionListTest, OnlyAReachedTilePlaysItsPosition) {
    const struct {
        int position;
        bool plays;
    } cases[] = {{2, true}, {4, true}, {5, false}, {120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        sent.clear();
        g_logic->setGameType(0);
        GUISetPositionList* d = open();
        ASSERT_NE(d, nullptr);
        run(0.3f);
        tap(d->tile(c.position));
        run(0.3f);
        EXPECT_EQ(joins(), c.plays ? 1 : 0);
        EXPECT_EQ(g_logic->getGameType(), c.plays ? 1 : 0);
        EXPECT_EQ(dialog<GUISetPositionList>(LayerMgr::kSetPositionList) == nullptr, c.plays);
        if (auto* still = dialog<GUISetPositionList>(LayerMgr::kSetPositionList)) {
            tap(still->getButton(GUISetPositionList::kCloseTag));
            run(0.3f);
        }
    }
}

} // namespace
