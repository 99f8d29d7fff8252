// The script commands of the game screen (tap-tag, move, wait-turn, fen), run by the
// script driver on the frames of the flow harness.
#include "Classes/Script/ScriptDriver.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/GlobalHandles.h"
#include "tests/support/FlowHarness.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

// Red mates at once with the rook from i0 to i9.
const char* const kMateInOne = "4k4/R8/9/9/9/9/9/9/9/3K4R r";

struct ScriptRun {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs `script` on the harness's frames until it has finished (at most `maxFrames`).
ScriptRun runScript(FlowHarness& h, const std::string& script, int maxFrames = 3000) {
    ScriptRun run;
    ScriptDriver driver;
    std::ostringstream errors;
    driver.setErrorStream(errors);
    std::string error;
    if (!driver.loadText(script, error)) {
        run.status = ScriptDriver::kExitBadInput;
        run.errors = error;
        return run;
    }
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    driver.start();
    // As the headless driver does with the game's pool, each frame first lets the
    // harness's own pool (the computer's search) finish, so the frame count does not
    // depend on the machine's load.
    for (int i = 0; i < maxFrames && !driver.isFinished(); ++i) {
        h.pool->waitIdle();
        h.frames(1);
    }
    std::cout.rdbuf(old);
    run.status = driver.isFinished() ? driver.exitCode() : -1;
    run.out = out.str();
    run.errors = errors.str() + error;
    return run;
}

} // namespace

TEST(RoomCommands, ASetPositionIsPlayedToItsWinThroughMovesAndWaits) {
    LocalizedStrings::reset();
    LocalizedStrings::loadText(std::string("\"FEN1\" = \"") + kMateInOne + "\";\n");
    FlowHarness h;
    h.startFirst = false;
    h.join(1);
    const ScriptRun run = runScript(h, "tap-tag 50\nwait-turn\nfen\nmove i0i9\nwait-turn\nquit\n");
    EXPECT_EQ(run.status, ScriptDriver::kExitOk) << run.errors;
    EXPECT_EQ(run.out, std::string("turn\n") + kMateInOne + "\nwon\n");
    LocalizedStrings::reset();
}

TEST(RoomCommands, ANormalGameMoveIsTakenAndAnsweredBeforeTheNextTurn) {
    FlowHarness h;
    h.join(0);
    const ScriptRun run = runScript(h, "move h2e2\nwait-turn\nquit\n");
    EXPECT_EQ(run.status, ScriptDriver::kExitOk) << run.errors;
    EXPECT_EQ(run.out, "turn\n");
    EXPECT_EQ(h.count(LogicGame::SCREEN_HUMAN_MOVE), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), 1);
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 2u);
}

TEST(RoomCommands, BadWordsAreRefusedAndImpossibleRequestsFail) {
    struct Case {
        const char* script;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"move h2\n", ScriptDriver::kExitBadInput, "move needs"},
        {"move j0a1\n", ScriptDriver::kExitBadInput, "move needs"},
        {"move h2e2 a0a1\n", ScriptDriver::kExitBadInput, "move needs"},
        {"tap-tag start\n", ScriptDriver::kExitBadInput, "tap-tag needs"},
        {"tap-tag 1.5\n", ScriptDriver::kExitBadInput, "tap-tag needs"},
        {"wait-turn now\n", ScriptDriver::kExitBadInput, "wait-turn takes"},
        {"fen x\n", ScriptDriver::kExitBadInput, "fen takes"},
        {"move a0a5\n", ScriptDriver::kExitFailed, "not a legal move"},
        {"tap-tag 77\n", ScriptDriver::kExitFailed, "no visible control with that tag on layer 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        FlowHarness h;
        h.join(0);
        const ScriptRun run = runScript(h, c.script);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 0u);
    }
}

TEST(RoomCommands, OutsideTheHumansTurnAMoveFails) {
    FlowHarness h;
    h.startFirst = false;
    h.join(0); // waiting at the start control
    const ScriptRun run = runScript(h, "move h2e2\n");
    EXPECT_EQ(run.status, ScriptDriver::kExitFailed);
    EXPECT_NE(run.errors.find("not the human's turn"), std::string::npos) << run.errors;
}

TEST(RoomCommands, TapTagPrefersTheTopmostOpenDialog) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.pressButton(4); // the restart question opens (a stand-in dialog without buttons)
    const ScriptRun run = runScript(h, "tap-tag 1\n");
    EXPECT_EQ(run.status, ScriptDriver::kExitFailed);
    EXPECT_NE(run.errors.find("on layer 101"), std::string::npos) << run.errors;
}
