/*
 * Runs the audio engine against a backend that makes no sound but records what it was given, so
 * the tests can compare the engine's answers with what reached the backend. The fixture writes
 * small files into a temporary directory, and the engine finds them through the search paths of a
 * FileUtils object that the tests also hold. By changing that object's reader, tests count or
 * refuse file reads while the engine is in use. Other tests cover WAV headers built byte by byte,
 * the two levels of pausing (by the game and by the app), loading from several threads and a
 * change of backend.
 */
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/SoundData.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

using platform::AudioEngine;
using platform::FileUtils;
using platform::NullAudioBackend;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    // Lays out the files so that each lookup result can occur: two found only under the first
    // search path, one found only under the root through the empty path, and one that exists but
    // has no bytes. The contents need not be real MP3 data, since the recording backend takes them
    // as they are.
    AudioEngineTest() {
        platform::LogOutput::setMuted(true);
        files.setResourceRoot(dir.path());
        files.setSearchPaths({"Quorlin", ""});
        dir.write("Quorlin/sound/ChessMove.mp3", "chess move bytes");
        dir.write("Quorlin/sound/music/ChineseChess.mp3", "music bytes");
        dir.write("sound/Other.mp3", "other bytes");
        dir.write("Quorlin/sound/Empty.mp3", "");
        auto owned = std::make_unique<NullAudioBackend>();
        // The pointer has to be taken before the move, which leaves the unique_ptr empty.
        backend = owned.get();
        engine = std::make_unique<AudioEngine>(std::move(owned), files);
    }
    // Muting is a static setting that outlives the fixture, so it is switched back on for the
    // tests that follow.
    ~AudioEngineTest() override { platform::LogOutput::setMuted(false); }

    // The order of the members matters: they are destroyed in reverse, so the engine goes before
    // the FileUtils object it reads through, and the directory goes last.
    testsupport::TempDir dir;
    FileUtils files;
    // Not owned: the engine owns the backend, and this pointer is good only until the engine is
    // given another one.
    NullAudioBackend* backend = nullptr;
    std::unique_ptr<AudioEngine> engine;
};

// A key is the full path of the file found, so sound/Other.mp3, which is not under Quorlin, must
// resolve to the copy below the root. A missing file, an empty one and a path that leaves the root
// all give id 0, and the backend's list must not grow.
TEST_F(AudioEngineTest, EffectsAreResolvedAlongTheSearchPathsAndPlayedWithTheirSettings) {
    struct Case {
        const char* path;
        bool loop;
        float pitch, pan, gain;
        std::string expectedKey; // "" when nothing may be played
    };
    const Case cases[] = {
        {"sound/ChessMove.mp3", false, 1.0f, 0.0f, 1.0f, dir.file("Quorlin/sound/ChessMove.mp3")},
        {"sound/Other.mp3", true, 1.5f, -0.5f, 0.25f, dir.file("sound/Other.mp3")},
        {"sound/Missing.mp3", false, 1.0f, 0.0f, 1.0f, ""},
        {"sound/Empty.mp3", false, 1.0f, 0.0f, 1.0f, ""},
        {"../outside.mp3", false, 1.0f, 0.0f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The backend's list keeps growing over the cases, so each case compares with the size
        // before its own call.
        const size_t before = backend->effectsPlayed().size();
        const unsigned id = engine->playEffect(c.path, c.loop, c.pitch, c.pan, c.gain);
        if (c.expectedKey.empty()) {
            EXPECT_EQ(id, 0u);
            EXPECT_EQ(backend->effectsPlayed().size(), before);
            continue;
        }
        // Both checks stop the test on failure, because back() on an empty list would be
        // undefined.
        ASSERT_NE(id, 0u);
        ASSERT_EQ(backend->effectsPlayed().size(), before + 1);
        const NullAudioBackend::PlayedEffect& played = backend->effectsPlayed().back();
        EXPECT_EQ(played.id, id);
        EXPECT_EQ(played.key, c.expectedKey);
        EXPECT_EQ(played.loop, c.loop);
        EXPECT_FLOAT_EQ(played.pitch, c.pitch);
        EXPECT_FLOAT_EQ(played.pan, c.pan);
        EXPECT_FLOAT_EQ(played.gain, c.gain);
    }
}

// Counts the reads that reach the delegate.
class CountingReader : public platform::FileReader {
public:
    bool read(const std::string& fullPath, std::vector<uint8_t>& out) override {
        // Counted before the read is tried, so a failed read counts as well. The real work is left
        // to readRaw.
        ++reads;
        return readRaw(fullPath, out);
    }
    std::atomic<int> reads{0};
};

// The preload and the three plays after it share one read. Unloading removes the sound from the
// backend, so the next play has to fetch the file again, which brings the count to 2.
TEST_F(AudioEngineTest, ASoundIsReadOnceAndKeptUntilUnloaded) {
    auto reader = std::make_shared<CountingReader>();
    files.setReader(reader);
    ASSERT_TRUE(engine->preloadEffect("sound/ChessMove.mp3"));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(engine->playEffect("sound/ChessMove.mp3"), 0u);
    EXPECT_EQ(reader->reads.load(), 1);
    engine->unloadEffect("sound/ChessMove.mp3");
    EXPECT_FALSE(backend->hasEffect(dir.file("Quorlin/sound/ChessMove.mp3")));
    EXPECT_NE(engine->playEffect("sound/ChessMove.mp3"), 0u);
    EXPECT_EQ(reader->reads.load(), 2);
    files.setReader(nullptr);
}

// Both effects loop, so neither can drop out of the sounding set by reaching its end; only the
// stop calls change it.
TEST_F(AudioEngineTest, StoppingOneEffectLeavesTheOthersSounding) {
    const unsigned a = engine->playEffect("sound/ChessMove.mp3", true);
    const unsigned b = engine->playEffect("sound/Other.mp3", true);
    ASSERT_NE(a, b);
    engine->stopEffect(a);
    EXPECT_EQ(backend->soundingEffects(), std::set<unsigned>{b});
    engine->stopAllEffects();
    EXPECT_TRUE(backend->soundingEffects().empty());
}

// Preloading loads the music without starting it. A plain stop keeps the data, and a stop with
// true releases it only if music is playing at that moment, so the call right after a plain stop
// changes nothing and the music has to be started again before it can be released.
TEST_F(AudioEngineTest, MusicPlaysLoopedPausesResumesAndStopsKeepingItsData) {
    ASSERT_TRUE(engine->preloadBackgroundMusic("sound/music/ChineseChess.mp3"));
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    ASSERT_TRUE(engine->playBackgroundMusic("sound/music/ChineseChess.mp3"));
    EXPECT_TRUE(backend->musicLooping());
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->pauseBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->resumeBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    const std::string key = dir.file("Quorlin/sound/music/ChineseChess.mp3");
    EXPECT_TRUE(backend->hasMusic(key));
    engine->stopBackgroundMusic(true);
    EXPECT_TRUE(backend->hasMusic(key)) << "nothing was playing, so nothing is released";
    ASSERT_TRUE(engine->playBackgroundMusic("sound/music/ChineseChess.mp3", false));
    EXPECT_FALSE(backend->musicLooping());
    engine->stopBackgroundMusic(true);
    EXPECT_FALSE(backend->hasMusic(key));
    // Two entries for two play calls: resuming continues the music and is not recorded as another
    // start.
    EXPECT_EQ(backend->musicPlayed(), (std::vector<std::string>{key, key}));
}

// Pausing and resuming with no music started must be harmless, and above all the resume must not
// make the engine report music as playing.
TEST_F(AudioEngineTest, AMissingMusicFileStartsNothing) {
    EXPECT_FALSE(engine->playBackgroundMusic("sound/music/None.mp3"));
    EXPECT_TRUE(backend->musicPlayed().empty());
    engine->pauseBackgroundMusic();
    engine->resumeBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
}

namespace {

// A RIFF/WAVE file with one format chunk (PCM) and a few samples.
std::string wav(uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t bits, uint32_t fmtSize = 16,
                uint32_t dataSize = 4) {
    // Writes the low n bytes of v, lowest first, as WAV requires: le(8000, 2) gives 40 1F in hex,
    // since 8000 is 0x1F40.
    auto le = [](uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += char((v >> (8 * i)) & 0xFF);
        return out;
    };
    // The sixteen bytes of a PCM format chunk in file order: format tag 1, channels, rate, bytes
    // per second, bytes per frame, bits per sample.
    std::string fmt =
        le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * blockAlign, 4) + le(blockAlign, 2) + le(bits, 2);
    // A smaller fmtSize really shortens the chunk. With 12, the fields for bytes per frame and
    // bits per sample are gone, as 2 + 2 + 4 + 4 bytes come before them.
    fmt.resize(fmtSize < fmt.size() ? fmtSize : fmt.size());
    const std::string data = "\x80\x90\xa0\xb0";
    // The data size is written as the caller claims it, while four sample bytes always follow, so
    // a header can promise more than the file holds. The RIFF size stays true to the real body.
    std::string body = "WAVE" + std::string("fmt ") + le(fmtSize, 4) + fmt + "data" + le(dataSize, 4) + data;
    return "RIFF" + le(uint32_t(body.size()), 4) + body;
}

} // namespace

// Headers that made SDL divide by zero while it converted (found by fuzz_sound) are
// refused before a decoder sees them; a sound header that is not WAV is left to it.
// A data chunk claiming gigabytes (SDL allocated them) is cut to what the file holds.
TEST_F(AudioEngineTest, WavHeadersADecoderCannotConvertAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    // The file without a format chunk is built with an explicit length of 20, because it contains
    // zero bytes at which a plain string literal would end. In the last case substr(16, 20) skips
    // the 16 bytes up to the first chunk size and takes that size with its sixteen bytes of
    // fields, so a sound first chunk is followed by one with no channels.
    const Case cases[] = {
        {"mono 8 kHz", wav(1, 8000, 1, 8), true},
        {"stereo 44.1 kHz", wav(2, 44100, 4, 16), true},
        {"no channels", wav(0, 8000, 1, 8), false},
        {"nine channels", wav(9, 8000, 9, 8), false},
        {"no rate", wav(1, 0, 1, 8), false},
        {"a rate of 1 Hz (seconds of converting, found by fuzz_sound)", wav(1, 1, 1, 8), false},
        {"the lowest rate taken", wav(1, 4000, 1, 8), true},
        {"no bytes a frame", wav(1, 8000, 0, 8), false},
        {"no bits", wav(1, 8000, 1, 0), false},
        {"a format chunk cut short", wav(1, 8000, 1, 8, 12), false},
        {"no format chunk", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20), false},
        {"not WAV", "ID3 something else", true},
        {"data claimed beyond the file", wav(1, 8000, 1, 8, 16, 0xdc0000c8), true},
        {"a second format chunk of no channels",
         wav(1, 8000, 1, 8) + "fmt " + wav(0, 8000, 1, 8).substr(16, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is also the file name, so every case loads a path of its own and cannot
        // meet a sound kept from an earlier one.
        const std::string name = std::string("Quorlin/sound/") + c.name + ".wav";
        dir.write(name, c.bytes);
        const std::string path = std::string("sound/") + c.name + ".wav";
        // Effects and music load separately, so each header is tried both ways, and the backend
        // must hold exactly what the engine reported as loaded.
        EXPECT_EQ(engine->preloadEffect(path), c.loads);
        EXPECT_EQ(engine->playBackgroundMusic(path), c.loads);
        EXPECT_EQ(backend->hasEffect(files.fullPath(path)), c.loads);
        EXPECT_EQ(backend->hasMusic(files.fullPath(path)), c.loads);
    }
    // What the decoder gets of the last: the data chunk's size is the four bytes it holds.
    std::vector<uint8_t> bytes;
    for (char ch : wav(1, 8000, 1, 8, 16, 0xdc0000c8))
        bytes.push_back(uint8_t(ch));
    std::string why;
    ASSERT_TRUE(platform::prepareSoundData(bytes, why)) << why;
    // The data size starts at byte 40: 12 bytes of RIFF header, 24 of format chunk and 4 for the
    // name \"data\". Lowest byte first, a size of 4 is 4, 0, 0, 0.
    EXPECT_EQ(bytes[40], 4);
    EXPECT_EQ(bytes[41] | bytes[42] | bytes[43], 0);
}

// The app's pause lies over the game's own. While it holds, nothing sounds whatever the game
// calls; when it ends, music and effects each return to the state the game left them in. In the
// second case the music stays paused after resumeAll while the effects are free again.
TEST_F(AudioEngineTest, ResumingTheAppKeepsWhatTheGameHadPaused) {
    struct Case {
        const char* name;
        bool gamePausedMusic;
        bool gamePausedEffects;
    };
    const Case cases[] = {
        {"nothing paused by the game", false, false},
        {"music paused by the game", true, false},
        {"effects paused by the game", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine->playBackgroundMusic("sound/music/ChineseChess.mp3"));
        if (c.gamePausedMusic) engine->pauseBackgroundMusic();
        if (c.gamePausedEffects) engine->pauseAllEffects();
        engine->pauseAll();
        EXPECT_FALSE(engine->isBackgroundMusicPlaying());
        EXPECT_TRUE(backend->areEffectsPaused());
        // The game's own resume calls while in the background do not make a sound.
        engine->resumeBackgroundMusic();
        engine->resumeAllEffects();
        EXPECT_FALSE(engine->isBackgroundMusicPlaying());
        EXPECT_TRUE(backend->areEffectsPaused());
        // The game pauses again while still in the background, so its last call before resumeAll
        // is a pause, and resumeAll must respect it.
        if (c.gamePausedMusic) engine->pauseBackgroundMusic();
        if (c.gamePausedEffects) engine->pauseAllEffects();
        engine->resumeAll();
        EXPECT_EQ(engine->isBackgroundMusicPlaying(), !c.gamePausedMusic);
        EXPECT_EQ(backend->areEffectsPaused(), c.gamePausedEffects);
        // Clears the pause and the music left by this case, as all cases share one engine.
        engine->resumeAllEffects();
        engine->stopBackgroundMusic();
    }
}

// Starting music during the app's pause succeeds, yet it is heard only after resumeAll. Callers
// therefore cannot take a true result to mean that music is playing.
TEST_F(AudioEngineTest, MusicStartedInTheBackgroundWaitsForTheApp) {
    engine->pauseAll();
    ASSERT_TRUE(engine->playBackgroundMusic("sound/music/ChineseChess.mp3"));
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->resumeAll();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

// A reader delegate that refuses every file: the engine must read through it.
class RefusingReader : public platform::FileReader {
public:
    // Refuses even files that are on disk, so a load that still succeeded would have gone round
    // the reader.
    bool read(const std::string&, std::vector<uint8_t>&) override { return false; }
};

// Once the reader is taken away the same effect loads, so an earlier refusal is not remembered
// against the path.
TEST_F(AudioEngineTest, FilesAreReadThroughTheReaderDelegate) {
    files.setReader(std::make_shared<RefusingReader>());
    EXPECT_FALSE(engine->preloadEffect("sound/ChessMove.mp3"));
    EXPECT_FALSE(engine->preloadBackgroundMusic("sound/music/ChineseChess.mp3"));
    files.setReader(nullptr);
    EXPECT_TRUE(engine->preloadEffect("sound/ChessMove.mp3"));
}

// All four threads load the same sixteen files, so they compete for the same sounds as well as for
// the engine. Every call must succeed, also for a sound another thread is loading or has loaded: 4
// * 16 = 64.
TEST_F(AudioEngineTest, EffectsPreloadFromManyThreadsAtOnce) {
    const int kFiles = 16;
    for (int i = 0; i < kFiles; ++i)
        dir.write("Quorlin/sound/fx" + std::to_string(i) + ".mp3", "bytes " + std::to_string(i));
    std::vector<std::thread> threads;
    std::atomic<int> ok{0};
    // The threads use kFiles, ok and the fixture by reference, which holds only because they are
    // joined before the test returns.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kFiles; ++i)
                ok += engine->preloadEffect("sound/fx" + std::to_string(i) + ".mp3") ? 1 : 0;
        });
    // The joins come before the checks, so no load is still running when the backend is examined.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(ok.load(), 4 * kFiles);
    for (int i = 0; i < kFiles; ++i)
        EXPECT_TRUE(backend->hasEffect(dir.file("Quorlin/sound/fx" + std::to_string(i) + ".mp3")));
}

TEST_F(AudioEngineTest, VolumesReachTheBackend) {
    // Two different values, so a mix-up of music and effects would show.
    engine->setBackgroundMusicVolume(0.25f);
    engine->setEffectsVolume(0.75f);
    EXPECT_FLOAT_EQ(backend->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(backend->effectsVolume(), 0.75f);
}

// What was loaded belongs to the old backend, so playing on the new one has to load the sound
// again. From setBackend on, only the pointer to the second backend may be used.
TEST_F(AudioEngineTest, ReplacingTheBackendForgetsWhatWasLoaded) {
    ASSERT_TRUE(engine->preloadEffect("sound/ChessMove.mp3"));
    auto fresh = std::make_unique<NullAudioBackend>();
    NullAudioBackend* second = fresh.get();
    engine->setBackend(std::move(fresh));
    EXPECT_NE(engine->playEffect("sound/ChessMove.mp3"), 0u);
    EXPECT_TRUE(second->hasEffect(dir.file("Quorlin/sound/ChessMove.mp3")));
}

} // namespace
