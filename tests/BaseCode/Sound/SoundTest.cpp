// The sound manager and the game's sounds on the silent back end, which records what
// was played: the preload count, the music after the 16th effect, the switches, the
// sound of each move.
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Tasks/TaskPool.h"
#include "tests/support/GameResourcePaths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds the whole sound chain on a temporary resource directory, with real worker threads and a
// scheduler that moves only when a test ticks it. Members are declared in the order they depend on
// each other, since they are destroyed in reverse.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        Log::setMuted(true);
        // The layout of the game's resources: sounds under the product folder, found both
        // by their short names ("sound/...") and with the folder written out.
        resources.emplace(dir.path(), std::vector<std::string>{}, files);
        // The effect names already carry the product folder, while the music name does not and
        // gets it added below. The contents are plain text, which is enough for a back end that
        // decodes nothing.
        for (const std::string& name : GameSound::sounds)
            dir.write(name, "effect bytes of " + name);
        dir.write(std::string("Quorlin/") + GameSound::kMusic, "music bytes");
        auto owned = std::make_unique<platform::NullAudioBackend>();
        // The pointer is taken before ownership moves to the engine, and is valid as long as the
        // engine lives.
        backend = owned.get();
        audio = std::make_unique<platform::AudioEngine>(std::move(owned), files);
        pool = std::make_unique<platform::TaskPool>(2, scheduler);
        mgr = std::make_unique<SoundMgr>(*audio, *pool, files);
        // The functions read the fixture's members at each call, so a test can flip a switch or
        // drop the manager after the game object is made.
        game = GameSound::create(
            {[this] { return mgr.get(); }, [this] { return musicOn; }, [this] { return soundOn; }});
    }
    ~SoundTest() override {
        // Left to member order, the manager would be destroyed before the pool, with workers
        // possibly still running.
        pool.reset(); // joins the workers before what they touch goes
        Log::setMuted(false);
    }

    // Lets every queued preload finish and runs their completions on "the main thread".
    void finishPreloads() {
        // The order matters: the workers queue their completions on the scheduler, so a tick
        // before they are idle could miss some.
        pool->waitIdle();
        scheduler.tick(1.f / 60);
    }

    // Names of the effects played since the fixture was built, oldest first, with the directory
    // and product folder cut off: a key ending in "/Quorlin/sound/Rook.mp3" becomes
    // "sound/Rook.mp3". Keys that do not start with that root are kept whole.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> names;
        const std::string root = dir.path() + "/Quorlin/";
        for (const auto& e : backend->effectsPlayed())
            names.push_back(e.key.rfind(root, 0) == 0 ? e.key.substr(root.size()) : e.key);
        return names;
    }

    testsupport::TempDir dir;
    platform::FileUtils files;
    std::optional<testsupport::GameResourcePaths> resources;
    platform::Scheduler scheduler;
    // Not owned; it belongs to the engine below.
    platform::NullAudioBackend* backend = nullptr;
    std::unique_ptr<platform::AudioEngine> audio;
    std::unique_ptr<platform::TaskPool> pool;
    std::unique_ptr<SoundMgr> mgr;
    std::unique_ptr<GameSound> game;
    // Stand for the player's settings; the game object asks for them through its functions.
    bool musicOn = true;
    bool soundOn = true;
};

// Positions count from 0, so the last of the 16 is at 15.
TEST_F(SoundTest, TheSixteenEffectsAreListedInOrderWithTheProductFolder) {
    ASSERT_EQ(GameSound::sounds.size(), 16u);
    EXPECT_EQ(GameSound::sounds.front(), "Quorlin/sound/ButtonClick.mp3");
    EXPECT_EQ(GameSound::sounds[3], "Quorlin/sound/ChessMove.mp3");
    EXPECT_EQ(GameSound::sounds[11], "Quorlin/sound/GeneralChecked.mp3");
    EXPECT_EQ(GameSound::sounds.back(), "Quorlin/sound/TimeCountDown.mp3");
}

// Waiting and ticking are done apart here, instead of through finishPreloads, to look at the state
// between them.
TEST_F(SoundTest, MusicStartsOnTheMainThreadOnlyOnceAllSixteenEffectsAreIn) {
    game->loadGameSound();
    EXPECT_TRUE(backend->hasMusic(dir.path() + "/Quorlin/" + GameSound::kMusic)) << "music preloaded at once";
    pool->waitIdle();
    // Every effect is loaded on the pool, but nothing has been counted: that happens on
    // the main thread, so the music has not started.
    for (const std::string& name : GameSound::sounds)
        EXPECT_TRUE(backend->hasEffect(dir.path() + "/" + name)) << name;
    EXPECT_EQ(mgr->getLoadedCount(), 0);
    EXPECT_TRUE(backend->musicPlayed().empty());

    // Runs the 16 queued completions; the last one brings the count to the list's length and
    // starts the music.
    scheduler.tick(1.f / 60);
    EXPECT_EQ(mgr->getLoadedCount(), 16);
    ASSERT_EQ(backend->musicPlayed().size(), 1u);
    EXPECT_EQ(backend->currentMusic(), dir.path() + "/Quorlin/" + GameSound::kMusic);
    EXPECT_TRUE(backend->musicLooping());
    EXPECT_TRUE(backend->effectsPlayed().empty()) << "preloading plays nothing";
}

TEST_F(SoundTest, TheCallbackRunsOnceWhenTheCountReachesTheListEvenWithAMissingFile) {
    int calls = 0;
    // A value no count can have, so a callback that never ran cannot pass for one.
    int countAtCall = -1;
    mgr->setCallback([&] {
        ++calls;
        countAtCall = mgr->getLoadedCount();
    });
    // The middle file does not exist. It still counts, otherwise one missing sound would keep the
    // callback, and with it the music, from ever coming.
    const std::vector<std::string> list = {"Quorlin/sound/Win.mp3", "Quorlin/sound/Missing.mp3",
                                           "Quorlin/sound/Lose.mp3"};
    mgr->preloadSound(list);
    finishPreloads();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(countAtCall, 3) << "called by the completion that brought the count to the list's length";

    // The count is never reset: the same list again never reaches it.
    mgr->preloadSound(list);
    finishPreloads();
    EXPECT_EQ(mgr->getLoadedCount(), 6);
    EXPECT_EQ(calls, 1);

    mgr->preloadSound({}); // nothing queued
    EXPECT_EQ(pool->pendingTasks(), 0u);
    EXPECT_EQ(scheduler.pendingFunctions(), 0u);
}

// A completion can outlive its manager in the scheduler's queue and must then have no effect. The
// list has one entry, so with the manager alive this tick would have called the callback.
TEST_F(SoundTest, CompletionsAfterTheManagerIsGoneDoNothing) {
    bool called = false;
    mgr->setCallback([&] { called = true; });
    mgr->preloadSound({"Quorlin/sound/Win.mp3"});
    // Ensures the completion is already queued when the manager goes.
    pool->waitIdle();
    mgr.reset();
    scheduler.tick(1.f / 60); // would count on a destroyed manager otherwise
    EXPECT_FALSE(called);
}

// The switch is read when the last effect is in, not when loading begins, and it holds back the
// music but not the preloading.
TEST_F(SoundTest, WithMusicOffLoadingStartsNoMusicAndSwitchingItOnDoes) {
    musicOn = false;
    game->loadGameSound();
    finishPreloads();
    EXPECT_EQ(mgr->getLoadedCount(), 16);
    EXPECT_TRUE(backend->musicPlayed().empty());

    musicOn = true; // the settings dialog changes the switch, then asks for the music
    game->playMusic();
    EXPECT_EQ(backend->musicPlayed().size(), 1u);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// With music off, start, pause and resume do not reach the engine. Stop must, or music already
// running could not be silenced once the switch is off.
TEST_F(SoundTest, TheMusicSwitchGuardsStartPauseAndResumeButNeverStop) {
    game->playMusic();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    musicOn = false;
    game->pauseMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "not forwarded with music off";
    game->stopMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "stopping is always forwarded";
    game->playMusic();
    // Still the one start from the beginning of the test: the second request was held back.
    EXPECT_EQ(backend->musicPlayed().size(), 1u);

    musicOn = true;
    game->playMusic();
    game->pauseMusic();
    EXPECT_TRUE(backend->isMusicPaused());
    game->resumeMusic();
    EXPECT_FALSE(backend->isMusicPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// The switch is checked before anything is loaded, so a muted game leaves the back end without the
// effect as well as without a play record.
TEST_F(SoundTest, WithSoundOffNoEffectIsPlayedAndNothingElseHappens) {
    soundOn = false;
    game->playEffectSound(GameSound::kButtonClick);
    game->playChessSound(4, -1);
    game->playChessSound(5, 2);
    EXPECT_TRUE(backend->effectsPlayed().empty());
    EXPECT_FALSE(backend->hasEffect(dir.path() + "/Quorlin/sound/ChessMove.mp3")) << "not even loaded";
    EXPECT_TRUE(backend->musicPlayed().empty());

    soundOn = true;
    game->playEffectSound(GameSound::kButtonClick);
    ASSERT_EQ(effectsPlayed(), (std::vector<std::string>{"sound/ButtonClick.mp3"}));
    // Effects play once, at normal pitch, centred and at full gain.
    const auto& played = backend->effectsPlayed().front();
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.pitch, 1.0f);
    EXPECT_EQ(played.pan, 0.0f);
    EXPECT_EQ(played.gain, 1.0f);
}

// Target -1 is an empty square and gives the move sound whatever the mover. With any other target
// the mover picks the sound: 4 to -1 plays ChessMove, 4 taking 5 plays Rook. Movers 7 and -1 lie
// outside 0 to 6 and play nothing on a capture.
TEST_F(SoundTest, EachMoveSoundsByTheMoverAndOnlyAnEmptyTargetSoundsTheMove) {
    struct Case {
        int mover;
        int target;
        const char* file; // null: nothing plays
    };
    const Case cases[] = {
        {4, -1, "sound/ChessMove.mp3"},
        {0, -1, "sound/ChessMove.mp3"},
        {0, 6, "sound/General.mp3"},
        {1, 3, "sound/Guard.mp3"},
        {2, 6, "sound/Elephant.mp3"},
        {3, 4, "sound/Cavalry.mp3"},
        {4, 5, "sound/Rook.mp3"},
        {5, 0, "sound/Catapult.mp3"},
        {5, 4, "sound/Catapult.mp3"},
        {5, 6, "sound/Catapult.mp3"},
        {6, 1, "sound/Soldier.mp3"},
        {7, 3, nullptr},
        {-1, 2, nullptr},
    };
    for (const Case& c : cases) {
        // The record keeps growing over the cases, so each one is judged by how much it adds.
        const size_t before = backend->effectsPlayed().size();
        game->playChessSound(c.mover, c.target);
        const std::vector<std::string> played = effectsPlayed();
        if (!c.file) {
            EXPECT_EQ(played.size(), before) << c.mover << " takes " << c.target;
            continue;
        }
        ASSERT_EQ(played.size(), before + 1) << c.mover << " takes " << c.target;
        EXPECT_EQ(played.back(), c.file) << c.mover << " takes " << c.target;
    }
}

// The manager is asked for through a function that may return null, and each call has to cope with
// that. The back end checked is the fixture's own, which must stay untouched.
TEST_F(SoundTest, WithoutASoundManagerNothingPlaysAndNothingBreaks) {
    GameSound orphan(
        {[] { return static_cast<SoundMgr*>(nullptr); }, [] { return true; }, [] { return true; }});
    orphan.loadGameSound();
    orphan.playMusic();
    orphan.playChessSound(3, 2);
    orphan.stopMusic();
    EXPECT_TRUE(backend->effectsPlayed().empty());
    EXPECT_TRUE(backend->musicPlayed().empty());
}

} // namespace
