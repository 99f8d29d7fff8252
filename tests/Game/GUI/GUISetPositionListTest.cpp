// The list of the set positions: each tile's face, number colour and mark for a stored
// record (solved, solved with help, the next one ringed, one not reached greyed), what a
// tap on a tile does from the lobby and in the room, and the choice of a solved position
// whose solution is shown.
#include "tests/Game/GUI/GuiFixture.h"

#include "Classes/Game/GUI/GUISetPositionList.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Platform/Scene/Label.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace {

using List = GUISetPositionList;

class SetPositionListTest : public GuiFixture {
protected:
    // A record whose next position is 4: 1 solved, 2 solved with help, 3 solved by an
    // older record (before the marks).
    List* open() {
        g_userInfo->levelGame = 4;
        g_userInfo->setPositionMarks = "12";
        g_layerMgr->showSetPositionList();
        return shown();
    }
    // The list open on the main layer (the stand-in room, or the lobby), or null.
    static List* shown() {
        for (const auto& child : g_layerMgr->getMainLayer()->getChildren())
            if (auto* list = dynamic_cast<List*>(child.get())) return list->isClosing() ? nullptr : list;
        return nullptr;
    }
    int sentOf(int32_t action) const {
        int n = 0;
        for (const auto& s : sent)
            if (s.action == action) ++n;
        return n;
    }
    static bool hasChild(const platform::Node* node, const char* name) {
        for (const auto& child : node->getChildren())
            if (child && child->getName() == name) return true;
        return false;
    }
};

constexpr platform::Color3B kGoldNumber{SheetWidgets::kGold.r, SheetWidgets::kGold.g, SheetWidgets::kGold.b};
constexpr platform::Color3B kPaperNumber{SheetWidgets::kPaper.r, SheetWidgets::kPaper.g,
                                         SheetWidgets::kPaper.b};
constexpr platform::Color3B kGreyNumber{190, 172, 150};

// The four states differ in more than colour: the face, the mark and the ring.
TEST_F(SetPositionListTest, EachTileIsMarkedAsTheRecordSays) {
    List* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->choosingSolution());
    const struct {
        int position;
        const char* face;
        platform::Color3B number;
        const char* mark; // null: none
        bool ringed;
        bool greyed;
    } cases[] = {{1, List::kLacquer, kGoldNumber, List::kSolvedMark, false, false},
                 {2, List::kWalnut, kGoldNumber, List::kHelpMark, false, false},
                 {3, List::kLacquer, kGoldNumber, List::kSolvedMark, false, false},
                 {4, List::kWalnut, kPaperNumber, nullptr, true, false},
                 {5, List::kWalnut, kGreyNumber, nullptr, false, true},
                 {120, List::kWalnut, kGreyNumber, nullptr, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        platform::Button* tile = d->tile(c.position);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTitleText(), std::to_string(c.position));
        EXPECT_EQ(tile->getNormalPicture(), c.face);
        ASSERT_NE(tile->getTitleRenderer(), nullptr);
        const platform::Color3B number = tile->getTitleRenderer()->getColor();
        EXPECT_EQ(number.r, c.number.r);
        EXPECT_EQ(number.g, c.number.g);
        EXPECT_EQ(number.b, c.number.b);
        for (const char* mark : {List::kSolvedMark, List::kHelpMark})
            EXPECT_EQ(hasChild(tile, mark), c.mark == mark) << mark;
        EXPECT_EQ(hasChild(tile, List::kNextRing), c.ringed);
        EXPECT_EQ(tile->getOpacity() < 255, c.greyed);
    }
    EXPECT_EQ(d->tile(0), nullptr);
    EXPECT_EQ(d->tile(121), nullptr);
}

// A reached tile (solved or the next) closes the list and plays its position: from the
// lobby by joining the room, in the room (opened after a win) by setting it up there; one
// not reached does nothing.
TEST_F(SetPositionListTest, OnlyAReachedTilePlaysItsPosition) {
    auto lobby = std::make_shared<BaseLayer>(LayerMgr::kLobby);
    scene().addChild(lobby);
    const struct {
        int position;
        bool plays;
    } cases[] = {{2, true}, {4, true}, {5, false}, {120, false}};
    for (bool inRoom : {false, true}) {
        if (!inRoom) g_layerMgr->setMainLayer(lobby.get());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.position) + (inRoom ? " in the room" : " from the lobby"));
            sent.clear();
            g_logic->setGameType(0);
            List* d = open();
            ASSERT_NE(d, nullptr);
            run(0.3f);
            tap(d->tile(c.position));
            run(0.3f);
            EXPECT_EQ(sentOf(LogicGame::JOIN_ROOM), c.plays && !inRoom ? 1 : 0);
            EXPECT_EQ(sentOf(LogicGame::INIT_CO_THE), c.plays && inRoom ? 1 : 0);
            EXPECT_EQ(g_logic->getGameType(), c.plays ? 1 : 0);
            EXPECT_FALSE(g_logic->solutionWanted());
            EXPECT_EQ(shown() == nullptr, c.plays);
            if (auto* still = shown()) {
                tap(still->getButton(List::kCloseTag));
                run(0.3f);
            }
        }
        g_layerMgr->setMainLayer(screen_.get());
    }
}

// "Show solution" turns the list to choosing a solved position: the title says so, the
// positions not solved are greyed and take no tap, the ring goes; a solved one closes the
// list and is set up for its solution to be watched. Pressed again it turns back.
TEST_F(SetPositionListTest, ShowSolutionChoosesASolvedPositionToWatch) {
    LocalizedStrings::loadText(
        "\"EN_SET_POSITIONS\" = \"All positions\";\n\"EN_SET_POSITIONS_PICK_SOLVED\" = \"Choose a solved "
        "position\";\n\"EN_SHOW_SOLUTION\" = \"Show solution\";\n\"EN_BTN_CANCEL\" = \"Cancel\";\n");
    const auto title = [](List* d) { return d->getLabel("txtTitle")->getString(); };
    List* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    platform::Button* toggle = d->getButton(List::kSolutionTag);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getTitleText(), "Show solution");
    EXPECT_EQ(title(d), "All positions");
    tap(toggle);
    run(0.1f);
    ASSERT_TRUE(d->choosingSolution());
    EXPECT_EQ(title(d), "Choose a solved position");
    EXPECT_EQ(toggle->getTitleText(), "Cancel");
    EXPECT_EQ(d->tile(4)->getOpacity() < 255, true) << "the next one is not solved";
    EXPECT_FALSE(hasChild(d->tile(4), List::kNextRing));
    EXPECT_EQ(d->tile(2)->getOpacity(), 255);
    tap(d->tile(4));
    run(0.3f);
    EXPECT_EQ(shown(), d) << "an unsolved tile does nothing";
    EXPECT_EQ(sentOf(LogicGame::INIT_CO_THE), 0);

    tap(toggle);
    run(0.1f);
    EXPECT_FALSE(d->choosingSolution());
    EXPECT_EQ(title(d), "All positions");
    EXPECT_TRUE(hasChild(d->tile(4), List::kNextRing));
    tap(toggle);
    run(0.1f);
    tap(d->tile(2));
    run(0.3f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(sentOf(LogicGame::INIT_CO_THE), 1);
    EXPECT_TRUE(g_logic->playSetPosition(2, true)); // still allowed: it is solved
    EXPECT_FALSE(g_logic->playSetPosition(4, true)) << "an unsolved position has no solution to watch";
}

} // namespace
