/*
 * Tests the SDL sound backend with SDL's dummy driver, which needs no sound card, and the engine's
 * choice of that backend at start-up. The sounds are a sine tone built in memory as a WAV file and
 * an MP3 fixture. Only one backend can hold the device at a time, so the tests give it up before
 * another is opened: the fixture resets its own after each test, and tests that go through the
 * engine set its backend to null. The last test stands outside the fixture, because it needs a
 * start without a device, and it works on the shared engine instance.
 */
#include "Platform/Backend/SDL/SdlAudioBackend.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/EnvVar.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

using platform::SdlAudioBackend;

namespace {

// A mono 16-bit PCM WAV file holding `seconds` of a 440 Hz tone.
std::vector<unsigned char> toneWav(double seconds, int rate = 22050) {
    // Two seconds at the default rate are 44100 frames, and 88200 bytes at two bytes each.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::vector<unsigned char> out;
    // Chunk names are exactly four characters, written without the terminating zero.
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(s[i]));
    };
    // Shifting puts the lowest byte first whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(v & 0xff);
        out.push_back(v >> 8);
    };
    text("RIFF");
    // The RIFF size counts all that follows it: 4 bytes for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, then the samples.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    // The amplitude of 8000 stays well inside the 16-bit range. The cast goes through int16_t
    // because half the samples are negative, and converting a negative double straight to an
    // unsigned type is undefined.
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    return out;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::LogOutput::setMuted(true);
        // Must be set before create(), since SDL reads the variable when it chooses its driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1); // no sound card needed, the mixer still runs
        backend = SdlAudioBackend::create();
        // A skip in SetUp leaves out the test body, but TearDown still runs and resets an empty
        // pointer, which does no harm.
        if (!backend) GTEST_SKIP() << "SDL has no dummy sound driver here";
    }
    void TearDown() override {
        backend.reset();
        platform::LogOutput::setMuted(false);
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

// The second create() gives null for as long as the first backend lives. The one made in the last
// line is a temporary and closes the device again at the end of that statement.
TEST_F(SdlAudioBackendTest, OnlyOneBackendHoldsTheDevice) {
    EXPECT_EQ(SdlAudioBackend::create(), nullptr);
    backend.reset();
    EXPECT_NE(SdlAudioBackend::create(), nullptr);
}

TEST_F(SdlAudioBackendTest, UndecodableBytesAreRefused) {
    const std::vector<unsigned char> junk(100, 0x5a);
    EXPECT_FALSE(backend->loadEffect("junk", junk));
    EXPECT_FALSE(backend->loadEffect("empty", {}));
    EXPECT_FALSE(backend->loadMusic("junk", junk));
    // A refused load leaves nothing under its name, so playing it gives id 0 for an effect and
    // false for music.
    EXPECT_EQ(backend->playEffect("junk", false, 1, 0, 1), 0u);
    EXPECT_FALSE(backend->playMusic("junk", true));
    // Formats the game does not play reach no decoder (SDL_mixer's FLAC decoder leaked on
    // this one, found by fuzz_sound).
    const std::string flac = testsupport::fixture("audio/broken.flac");
    // If the fixture could not be read, the bytes would be empty and refused for that reason, and
    // the checks below would prove nothing.
    ASSERT_FALSE(flac.empty());
    const std::vector<unsigned char> bytes(flac.begin(), flac.end());
    EXPECT_FALSE(backend->loadEffect("flac", bytes));
    EXPECT_FALSE(backend->loadMusic("flac", bytes));
}

// The sounds loop, so the counts change only through the calls made here. Stopping one id takes
// the count from 5 to 4 and leaves the others alone, and a pause followed by a resume loses none.
TEST_F(SdlAudioBackendTest, EffectsPlayAtAnyPitchPanAndGainAndStopById) {
    ASSERT_TRUE(backend->loadEffect("tone", toneWav(2.0)));
    struct Case {
        float pitch, pan, gain;
    };
    // The last two rows are not usable settings, one not a number and one far out of range. They
    // must still give a voice and not a refusal.
    const Case cases[] = {{1, 0, 1}, {2, -1, 0.5f}, {0.5f, 1, 0}, {NAN, NAN, NAN}, {100, -7, 9}};
    std::vector<unsigned> ids;
    for (const Case& c : cases) {
        const unsigned id = backend->playEffect("tone", true, c.pitch, c.pan, c.gain);
        EXPECT_NE(id, 0u);
        ids.push_back(id);
    }
    EXPECT_EQ(backend->soundingEffectCount(), 5);
    backend->stopEffect(ids[1]);
    EXPECT_EQ(backend->soundingEffectCount(), 4);
    backend->pauseAllEffects();
    backend->resumeAllEffects();
    EXPECT_EQ(backend->soundingEffectCount(), 4);
    // Unloading halts the voices that read it before the samples are freed.
    backend->unloadEffect("tone");
    EXPECT_EQ(backend->soundingEffectCount(), 0);
    EXPECT_EQ(backend->playEffect("tone", false, 1, 0, 1), 0u);
}

// Looping tones never free their voices, so the 40 requests use them up. Each refused request
// returns 0, which is why the ids that are not 0 must match the number of sounding effects; the
// exact number of voices is left open.
TEST_F(SdlAudioBackendTest, MoreEffectsThanVoicesAreRefusedNotQueued) {
    ASSERT_TRUE(backend->loadEffect("tone", toneWav(1.0)));
    int played = 0;
    for (int i = 0; i < 40; ++i)
        played += backend->playEffect("tone", true, 1, 0, 1) != 0u ? 1 : 0;
    EXPECT_EQ(played, backend->soundingEffectCount());
    EXPECT_LT(played, 40);
    backend->stopAllEffects();
    EXPECT_EQ(backend->soundingEffectCount(), 0);
}

TEST_F(SdlAudioBackendTest, MusicPlaysPausesResumesAndStops) {
    ASSERT_TRUE(backend->loadMusic("music", toneWav(1.0)));
    EXPECT_FALSE(backend->isMusicPlaying());
    ASSERT_TRUE(backend->playMusic("music", true));
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    // Unloading music that is playing also stops it, and the name can no longer be played.
    backend->unloadMusic("music");
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_FALSE(backend->playMusic("music", true));
}

TEST_F(SdlAudioBackendTest, Mp3FilesPlayAsMusicAndAsEffects) {
    std::ifstream in(QUORLIN_SOURCE_DIR "/tests/fixtures/audio/tone.mp3", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them C++ reads the line
    // as the declaration of a function.
    const std::vector<unsigned char> mp3((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    ASSERT_FALSE(mp3.empty());
    ASSERT_TRUE(backend->loadEffect("tone", mp3));
    EXPECT_NE(backend->playEffect("tone", false, 1, 0, 1), 0u);
    ASSERT_TRUE(backend->loadMusic("music", mp3));
    ASSERT_TRUE(backend->playMusic("music", true));
    EXPECT_TRUE(backend->isMusicPlaying());
}

// An engine without a backend still accepts music and returns true, so the game need not check for
// a device. useBackend fails while the fixture holds the device and succeeds after the reset.
// Music accepted before the change is not carried over and has to be started again.
TEST_F(SdlAudioBackendTest, StartUpInstallsTheDeviceOrStaysSilent) {
    platform::FileUtils files;
    files.setSearchPaths({QUORLIN_SOURCE_DIR "/tests/fixtures"});
    platform::AudioEngine engine(nullptr, files);
    // The device is held by the fixture's backend: the engine stays silent but works.
    EXPECT_FALSE(engine.useBackend("sdl"));
    EXPECT_TRUE(engine.playBackgroundMusic("audio/tone.mp3"));
    backend.reset();
    ASSERT_TRUE(engine.useBackend("sdl"));
    EXPECT_FALSE(engine.isBackgroundMusicPlaying()) << "the new device starts with nothing";
    EXPECT_TRUE(engine.playBackgroundMusic("audio/tone.mp3"));
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    EXPECT_NE(engine.playEffect("audio/tone.mp3", false, 1.5f, 0.5f, 0.5f), 0u);
    engine.setBackend(nullptr); // closes the device before the next test opens it
}

} // namespace

// Without a sound device the game starts silent, says so in one log line and writes
// nothing on the terminal (ALSA's own lines included); a device that appears by the next
// start is used.
TEST(SdlAudioWithoutADevice, StartsSilentWithOneLogLineAndAQuietTerminal) {
    testsupport::TempDir dir;
    dir.write("asound.conf", ""); // ALSA knows no device, not even "default"
    LogCapture log;
    {
        testsupport::EnvVar driver("SDL_AUDIODRIVER", "alsa");
        testsupport::EnvVar config("ALSA_CONFIG_PATH", dir.file("asound.conf").c_str());
        // The capture redirects the stream's file descriptor, so it also catches what C libraries
        // print there.
        testing::internal::CaptureStderr();
        const bool opened = platform::AudioEngine::instance().useBackend("sdl");
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened);
        EXPECT_EQ(terminal, "");
    }
    const std::string text = log.text();
    // Each log line ends in a line feed, so counting them counts the lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("no sound device"), std::string::npos) << text;
    EXPECT_NE(text.find("the game is silent"), std::string::npos) << text;

    testsupport::EnvVar driver("SDL_AUDIODRIVER", "dummy"); // a device has appeared
    // The backend made for this check is destroyed as soon as the condition has been evaluated, so
    // the device is free for the engine on the next line.
    if (!SdlAudioBackend::create()) GTEST_SKIP() << "SDL has no dummy sound driver here";
    EXPECT_TRUE(platform::AudioEngine::instance().useBackend("sdl"));
    // The shared engine lives on after this test, so it must let go of the device here.
    platform::AudioEngine::instance().setBackend(nullptr);
}
