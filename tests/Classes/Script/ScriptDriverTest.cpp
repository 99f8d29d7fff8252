// The script driver, run in this process over probe screens, and the game program's
// exit statuses.
#include "Classes/Script/ScriptDriver.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/BaseHandles.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Scene/Label.h"
#include "Platform/Tasks/TaskPool.h"
#include "tests/BaseCode/BaseGUI/LayerFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using guitest::ProbeLayer;

// Gives each test a fresh director and layer manager with probe layers 1, 4 and 102, and runs
// scripts on the director's frames. Tests with several cases call SetUp and TearDown by hand
// inside the test, so both have to work when repeated.
class ScriptDriverTest : public guitest::LayerTest {
protected:
    // The factories must be registered before runGameScene, which builds the first layer through
    // them and thereby sets probe.
    void SetUp() override {
        LayerTest::SetUp();
        scene_.reset();
        director().reset();
        g_layerMgr = LayerMgr::create();
        // Each factory call overwrites probe with a non-owning pointer, so it names the layer
        // created last: after a change of screen or an opened dialog it no longer points to the
        // first one.
        for (int32_t id : {1, 4, 102})
            g_layerMgr->registerLayer(id, [this](int32_t layerId, const std::string&) {
                auto layer = ProbeLayer::create(layerId);
                probe = layer.get();
                return layer;
            });
        g_layerMgr->runGameScene();
    }
    // The driver goes first, while the director and the layer manager it works with still exist. A
    // second call on an already emptied fixture only resets null pointers here.
    void TearDown() override {
        driver.reset();
        director().reset();
        g_layerMgr.reset();
        LayerTest::TearDown();
    }

    // Runs `script` for at most `maxFrames` frames (0: until the script ends); the exit status.
    int run(const std::string& script, uint64_t maxFrames = 600) {
        // Replaces the driver of an earlier run in the same test. The new one stays in the fixture
        // so that tests can still question it after run returns.
        driver = std::make_unique<ScriptDriver>();
        driver->setErrorStream(errors);
        std::string error;
        // A script that does not parse returns here without being started; its message goes into
        // the same stream as the reports of a running script.
        if (!driver->loadText(script, error)) {
            errors << error;
            return ScriptDriver::kExitBadInput;
        }
        driver->start();
        // A bounded run can return with the script unfinished, so tests that care check
        // isFinished. With 0 there is no bound at all, and the script has to end by itself.
        if (maxFrames > 0)
            director().runFrames(maxFrames);
        else
            while (!driver->isFinished())
                director().runFrames(1000);
        return driver->exitCode();
    }

    std::unique_ptr<ScriptDriver> driver;
    // Collects the reports of every run in a test; neither SetUp nor run empties it.
    std::ostringstream errors;
};

TEST_F(ScriptDriverTest, ChecksPassOrEndTheRunWithStatusOneAndSayWhatWasThere) {
    struct Case {
        const char* script;
        int status;
        const char* said; // part of the report, "" for none
    };
    const Case cases[] = {
        {"wait 0.1\nexpect-layer 1\nquit\n", 0, ""},
        {"# only a comment\n\n", 0, ""},
        {"expect-layer 4\nquit\n", 1, "line 1: expect-layer 4: the main layer is 1, open dialogs: none"},
        {"wait 0.1\n\ntap btnNowhere\nquit\n", 1,
         "line 3: tap btnNowhere: no visible node of that name (visible: "},
        {"tap btnNowhere\n", 1, "btnPlay"},
        {"screenshot /nonexistent-folder/shot.png\n", 1, "could not be written"},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(run(c.script), c.status) << c.script;
        EXPECT_TRUE(driver->isFinished()) << c.script;
        // An empty text is found in every string, so this check says nothing for the passing rows;
        // the comparison below covers those.
        EXPECT_NE(errors.str().find(c.said), std::string::npos) << c.script << "\nreported: " << errors.str();
        if (c.status == 0) {
            EXPECT_EQ(errors.str(), "") << c.script;
        }
        TearDown();
    }
}

TEST_F(ScriptDriverTest, AMalformedLineIsRefusedBeforeAnythingRuns) {
    // Several rows sit just past a limit. 86401 is one second more than the longest wait,
    // 2147483648 is one more than a signed 32-bit integer holds, and 4294967300 is 2^32 + 4, which
    // would become the real layer 4 if it were cut to 32 bits.
    const std::string lines[] = {"wait",
                                 "wait -1",
                                 "wait soon",
                                 "wait 1 2",
                                 "tap 1",
                                 "tap 1 2 3",
                                 "tap 1 two",
                                 "key escape",
                                 "key tab tab",
                                 "key",
                                 "bogus",
                                 "expect-layer",
                                 "expect-layer 4x",
                                 "expect-text",
                                 "screenshot",
                                 "quit now",
                                 "Wait 1",
                                 "wait-layer",
                                 "wait-layer x",
                                 "wait-layer 4 -1",
                                 "wait-layer 4 soon",
                                 "wait-layer 4 1 2",
                                 "wait 86401",
                                 "wait-layer 4 86401",
                                 "tap-tag 99999999999999999999",
                                 "tap-tag 2147483648",
                                 "tap-tag 1.5",
                                 "expect-layer 4294967300",
                                 "wait-layer 4294967300",
                                 std::string(ScriptDriver::kMaxLineBytes + 1, 'x').c_str()};
    for (const std::string& line : lines) {
        ScriptDriver d;
        std::string error;
        EXPECT_FALSE(d.loadText(std::string("wait 0\n") + line + "\nquit\n", error)) << line;
        // rfind with position 0 matches only at the start, which makes this a prefix test.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << ": " << error;
    }
}

TEST_F(ScriptDriverTest, ALineOrAScriptBeyondTheLimitsIsRefusedWithTheReason) {
    ScriptDriver d;
    std::string error;
    // The two bytes of "# " plus kMaxLineBytes - 2 make a line of exactly the limit, which is
    // still accepted. The next script is two bytes over, and being a comment does not excuse it.
    EXPECT_TRUE(d.loadText("wait 0\n# " + std::string(ScriptDriver::kMaxLineBytes - 2, 'c') + "\n", error))
        << error;
    EXPECT_FALSE(d.loadText("wait 0\n# " + std::string(ScriptDriver::kMaxLineBytes, 'c') + "\n", error));
    EXPECT_EQ(error, "line 2: longer than 4096 bytes");
    // Short lines, but too many of them.
    std::string big;
    // Each line adds 7 bytes and the loop stops at the first size above the limit, so the script
    // is too large by at most 7 bytes.
    while (big.size() <= ScriptDriver::kMaxScriptBytes)
        big += "wait 0\n";
    EXPECT_FALSE(d.loadText(big, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST_F(ScriptDriverTest, AWaitOfADayEndsOnItsFrame) {
    std::string error;
    bool bad = false;
    // Takes the parsed step on its own, without frames or a screen: it is called with the frame
    // time until it returns true.
    std::optional<ScriptCommand::Step> step = ScriptDriver::parseLine("wait 86400", error, bad);
    ASSERT_TRUE(step) << error;
    ScriptDriver unused;
    const float dt = 1.f / 60.f;
    uint64_t frames = 0;
    // Counts only the calls that returned false, hence the + 1 in the check. The wait needs 86400
    // * 60 = 5,184,000 frames, so the cap of 6,000,000 is reached only if it does not end.
    while (!(*step)(unused, dt) && frames < 6'000'000)
        ++frames;
    // 86400 s of 1/60 s frames; a float sum stalls at 2^19 s or drifts by far more than a frame.
    EXPECT_NEAR(double(frames + 1), 86400.0 * 60.0, 2.0);
}

TEST_F(ScriptDriverTest, AHugeNameIsEchoedShortenedInTheFailure) {
    // As long as a line may be.
    const std::string name(4000, 'n');
    // "tap " and the name make 4004 bytes, within the 4096 a line may have, so the line is parsed
    // and the failure comes from running it. Further down the same name stands alone and is
    // refused as a command while loading.
    EXPECT_EQ(run("tap " + name + "\n"), 1);
    EXPECT_NE(errors.str().find("tap nnnn"), std::string::npos) << errors.str().substr(0, 200);
    EXPECT_NE(errors.str().find("(4000 bytes)"), std::string::npos) << errors.str().substr(0, 200);
    EXPECT_LT(errors.str().size(), 1000u);
    ScriptDriver d;
    std::string error;
    EXPECT_FALSE(d.loadText(name + "\n", error));
    EXPECT_NE(error.find("unknown command 'nnnn"), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u);
}

TEST_F(ScriptDriverTest, ATapByPointOrNamePressesTheButtonAndItsClickSounds) {
    ASSERT_NE(probe, nullptr);
    // btnInner by its name, btnPlay (tag 1) by its place.
    EXPECT_EQ(run("tap btnInner\ntap 200 940\nquit\n"), 0) << errors.str();
    // The probe reports a release by the tag of the button: 3 for btnInner, 1 for btnPlay. The two
    // click sounds below are one for each press.
    EXPECT_EQ(probe->count("release 3"), 1u);
    EXPECT_EQ(probe->count("release 1"), 1u);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(ScriptDriverTest, TapsAndKeysDuringAFadeBetweenScreensWaitForItsEnd) {
    // The lobby is the main layer from the start of the fade, which ignores input.
    g_layerMgr->replaceScene(4);
    ASSERT_TRUE(director().isInTransition());
    // replaceScene has already built layer 4, so probe now means the lobby and not the screen that
    // is fading out.
    ProbeLayer* lobby = probe;
    lobby->enableKeyBack();
    // expect-layer passes during the fade, since the lobby is the main layer by then. The tap and
    // the key have to be held until the fade ends, or the counts below would be 0.
    EXPECT_EQ(run("expect-layer 4\ntap 200 940\nkey back\nquit\n"), 0) << errors.str();
    EXPECT_EQ(lobby->count("release 1"), 1u);
    EXPECT_EQ(lobby->count("back"), 1u);
}

TEST_F(ScriptDriverTest, TheBackKeyReachesTheScreenOnRelease) {
    probe->enableKeyBack();
    EXPECT_EQ(run("key back\nquit\n"), 0);
    EXPECT_EQ(probe->count("back"), 1u);
}

TEST_F(ScriptDriverTest, ExpectLayerFindsAnOpenDialog) {
    g_layerMgr->showGUISetting();
    EXPECT_EQ(run("expect-layer 102\nexpect-layer 1\nexpect-layer 101\n"), 1);
    EXPECT_NE(errors.str().find("line 3: expect-layer 101: the main layer is 1, open dialogs: 102"),
              std::string::npos)
        << errors.str();
}

TEST_F(ScriptDriverTest, ExpectTextLooksForTheWholeLineAmongTheVisibleTexts) {
    ASSERT_NE(probe, nullptr);
    auto shown = platform::Label::create("You gave  perpetual check", 20.f);
    auto hidden = platform::Label::create("Hidden line", 20.f);
    auto box = platform::Node::create();
    auto inside = platform::Label::create("Inside a hidden box", 20.f);
    ASSERT_TRUE(shown && hidden && box && inside);
    hidden->setVisible(false);
    // Only the box is hidden; the label inside keeps its own visible flag, so the search has to
    // take the parents into account.
    box->setVisible(false);
    box->addChild(inside);
    probe->addChild(shown);
    probe->addChild(hidden);
    probe->addChild(box);
    struct Case {
        const char* script;
        int status;
        const char* said; // part of the report, "" for none
    };
    // The label has two spaces where the script's words are joined with one, so even the first
    // row, typed just as the label reads, fails.
    const Case cases[] = {
        // The line's words joined by single spaces, as the text reads.
        {"expect-text You gave  perpetual check\nquit\n", 1,
         "line 1: expect-text You gave perpetual check: no visible text reads so (shown: "},
        // Only the whole text counts; the report quotes the texts shown.
        {"expect-text You gave\nquit\n", 1, "'You gave  perpetual check'"},
        {"expect-text Hidden line\nquit\n", 1, "no visible text reads so"},
        {"expect-text Inside a hidden box\nquit\n", 1, "no visible text reads so"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), c.status) << c.script;
        EXPECT_NE(errors.str().find(c.said), std::string::npos) << c.script << "\nreported: " << errors.str();
        EXPECT_EQ(errors.str().find("'Hidden line'"), std::string::npos) << errors.str();
        // Emptied so that the next row is judged by its own report alone.
        errors.str("");
    }
    shown->setString("You gave perpetual check");
    EXPECT_EQ(run("expect-text You gave perpetual check\nquit\n"), 0) << errors.str();
}

TEST_F(ScriptDriverTest, WaitLayerRunsFramesUntilTheLayerIsUpOrItsTimeIsOut) {
    // The settings open on the fifth frame: the wait ends there, then quit.
    int frame = 0;
    // An interval of 0 calls this on every frame. It holds a reference to the local counter, so it
    // is unscheduled before the test goes on.
    platform::Scheduler::instance().schedule(
        this, "open",
        [&frame](float) {
            if (++frame == 5) g_layerMgr->showGUISetting();
        },
        0.f);
    EXPECT_EQ(run("wait-layer 102\nquit\n"), 0) << errors.str();
    // The dialog opens on frame 5, and the three frames above that leave room for the wait to
    // notice it and for quit to run.
    EXPECT_GE(frame, 5);
    EXPECT_LE(frame, 8);
    platform::Scheduler::instance().unscheduleAll(this);

    // However fast the frames run, the wait ends after its real time.
    SetUp();
    // Layer 105 has no factory here, so only the time limit can end the wait. That limit is real
    // time and frames may pass much faster, so the run has no frame bound: 600 frames could be
    // over before 0.05 s.
    EXPECT_EQ(run("wait-layer 105 0.05\nquit\n", 0), 1);
    EXPECT_NE(errors.str().find(
                  "line 1: wait-layer 105: not up after 0.05 s: the main layer is 1, open dialogs: none"),
              std::string::npos)
        << errors.str();
}

TEST_F(ScriptDriverTest, WaitLetsGameTimePassAndTheScreenshotIsAPng) {
    testsupport::TempDir dir;
    const std::string shot = dir.path() + "/shot.png";
    EXPECT_EQ(run("wait 0.5\nscreenshot " + shot + "\nquit\n"), 0) << errors.str();
    // 30 frames of waiting, then one frame each for the screenshot and quit.
    EXPECT_EQ(director().getTotalFrames(), 32u);
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // The PNG signature begins with a byte that is not a letter, followed by "PNG", so the
    // comparison starts at the second byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ScriptDriverTest, LinesOfAStreamRunAsTheyArriveAndItsEndEndsTheRun) {
    // The reading thread may outlive the run: the streams live as long as the process,
    // as standard input does.
    static std::istringstream in("wait 0.1\nexpect-layer 1\n");
    driver = std::make_unique<ScriptDriver>();
    driver->setErrorStream(errors);
    driver->readStream(in);
    driver->start();
    // Up to 600 frames are allowed, but the script has no quit: reaching the end of the stream
    // must finish the run with status 0 and stop the frames.
    director().runFrames(600);
    EXPECT_TRUE(driver->isFinished());
    EXPECT_EQ(driver->exitCode(), 0);
    EXPECT_LT(director().getTotalFrames(), 600u) << "the end of the stream ended the frames";

    static std::istringstream bad("wait 0\nfly away\n");
    ScriptDriver second;
    second.setErrorStream(errors);
    second.readStream(bad);
    second.start();
    director().runFrames(600);
    // Unlike loadText, a stream cannot be refused as a whole beforehand, so the bad line shows up
    // as the exit status of a run already started.
    EXPECT_EQ(second.exitCode(), ScriptDriver::kExitBadInput);
    EXPECT_NE(errors.str().find("script line 2: unknown command 'fly'"), std::string::npos) << errors.str();
}

// An endless input of "wait 0" lines that counts the lines it gave.
class EndlessLines : public std::streambuf {
public:
    // Atomic because the reading thread raises it while the test thread reads it.
    std::atomic<uint64_t> lines{0};

protected:
    // Called when the seven buffered characters are used up. It offers the same array again and
    // does not report an end, so each call stands for one line. The - 1 keeps the closing null
    // character out of the input.
    int_type underflow() override {
        ++lines;
        setg(line_, line_, line_ + sizeof line_ - 1);
        return traits_type::to_int_type(line_[0]);
    }

private:
    char line_[8] = "wait 0\n";
};

TEST_F(ScriptDriverTest, AStreamIsReadAsTheScriptNeedsItNotFaster) {
    // Process-lived, as standard input: the reading thread may outlive the driver.
    static EndlessLines endless;
    static std::istream in(&endless);
    driver = std::make_unique<ScriptDriver>();
    driver->setErrorStream(errors);
    driver->readStream(in);
    driver->start();
    director().runFrames(200);
    EXPECT_FALSE(driver->isFinished());
    // A "wait 0" a frame: the reader stays at most a line or two ahead.
    EXPECT_LE(endless.lines.load(), 203u);
    // The lower bound shows that the script kept moving at nearly a line a frame, so the upper
    // bound is not met merely because the reader stalled.
    EXPECT_GE(endless.lines.load(), 150u);
}

TEST_F(ScriptDriverTest, ALongLineOfAStreamEndsTheRunWithStatusTwo) {
    // The second line is one byte over the limit. The quit after it must not be reached, as it
    // would end the run with 0.
    static std::istringstream in("wait 0\n" + std::string(ScriptDriver::kMaxLineBytes + 1, 'w') + "\nquit\n");
    driver = std::make_unique<ScriptDriver>();
    driver->setErrorStream(errors);
    driver->readStream(in);
    driver->start();
    director().runFrames(600);
    EXPECT_EQ(driver->exitCode(), ScriptDriver::kExitBadInput);
    EXPECT_NE(errors.str().find("script line 2: longer than 4096 bytes"), std::string::npos) << errors.str();
}

TEST_F(ScriptDriverTest, AHeadlessFrameLetsTheBackgroundTasksFinishFirst) {
    bool delivered = false;
    // The task sleeps for 50 ms while the script is only a quit, so the completion can run in time
    // only if a frame waits for the pool. It writes to a local of this test through a reference.
    platform::TaskPool::instance().enqueue([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
                                           [&] { delivered = true; });
    EXPECT_EQ(run("quit\n"), 0);
    EXPECT_TRUE(delivered) << "the completion ran within the frames of the script";
}

// The program itself: headless runs with a script file, and the statuses of bad input.
TEST(QuorlinProgram, ExitStatusesOfHeadlessRuns) {
    testsupport::TempDir dir;
    dir.write("quit.txt", "wait 0.2\nquit\n");
    dir.write("fail.txt", "expect-layer 105\n");
    dir.write("bad.txt", "wait 0.2\ntap\n");
    // Passed as --data-dir so that these runs keep their settings inside the temporary folder.
    const std::string data = dir.path() + "/data";
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // 0 is a finished script, 1 a check that failed while running, 2 input or options that were
    // refused. A folder and /dev/zero given as the script must also end with 2; the latter has no
    // end, so reading it whole would not return.
    const Case cases[] = {
        {{"--headless", "--data-dir", data, "--script", dir.path() + "/quit.txt"}, 0},
        {{"--headless", "--data-dir", data, "--script", dir.path() + "/fail.txt"}, 1},
        {{"--headless", "--data-dir", data, "--script", dir.path() + "/bad.txt"}, 2},
        {{"--headless", "--script", dir.path() + "/missing.txt"}, 2},
        {{"--headless", "--data-dir", data, "--script", dir.path()}, 2},
        {{"--headless", "--data-dir", data, "--script", "/dev/zero"}, 2},
        {{"--headless", "--video", "sdl", "--script", dir.path() + "/quit.txt"}, 2},
        {{"--headless", "--data-dir", data}, 2},
        {{"--video", "vulkan"}, 2},
        {{"--script"}, 2},
        {{"--fast"}, 2},
    };
    for (const Case& c : cases) {
        const testsupport::ToolResult r = testsupport::runTool(QUORLIN_GAME_PATH, c.args);
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        EXPECT_EQ(r.exitCode, c.status) << line << "\n" << r.err;
    }
}

} // namespace

// --help and --version answer on standard output in the usual form and start nothing; a
// bad option says why on standard error and points to --help.
TEST(QuorlinProgram, HelpAndVersionInTheUsualForm) {
    const testsupport::ToolResult version = testsupport::runTool(QUORLIN_GAME_PATH, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.err.empty()) << version.err;
    // The version macro has to be a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(version.out, "quorlin " QUORLIN_VERSION "\n");

    const testsupport::ToolResult help = testsupport::runTool(QUORLIN_GAME_PATH, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    EXPECT_EQ(help.out.rfind("Usage: quorlin [OPTION]...\n", 0), 0u) << help.out;
    for (const char* option : {"--headless", "--script", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const testsupport::ToolResult bad = testsupport::runTool(QUORLIN_GAME_PATH, {"--fast"});
    EXPECT_EQ(bad.exitCode, 2);
    // Nothing may reach standard output for a bad option; the reason and the hint go to standard
    // error alone.
    EXPECT_TRUE(bad.out.empty()) << bad.out;
    EXPECT_EQ(bad.err, "quorlin: unknown argument '--fast'\nTry 'quorlin --help' for more information.\n");
}
