// The game's own sound files: the 16 effects and the music are found along the game's
// search paths and load, and the music starts once they are all in.
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Backend/SDL/SdlAudioBackend.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Tasks/TaskPool.h"
#include "tests/support/EnvVar.h"
#include "tests/support/GameResourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(GameSoundFiles, TheSixteenEffectsAndTheMusicOfTheGameLoad) {
    platform::LogOutput::setMuted(true);
    platform::FileUtils files;
    const testsupport::GameResourcePaths resources(QUORLIN_RESOURCE_DIR, {}, files);
    auto owned = std::make_unique<platform::NullAudioBackend>();
    const platform::NullAudioBackend* backend = owned.get();
    platform::AudioEngine audio(std::move(owned), files);
    platform::Scheduler scheduler;
    {
        platform::TaskPool pool(2, scheduler);
        SoundMgr mgr(audio, pool, files);
        GameSound game({[&] { return &mgr; }, [] { return true; }, [] { return true; }});
        game.loadGameSound();
        pool.waitIdle();
        scheduler.tick(1.f / 60);
        EXPECT_EQ(mgr.getLoadedCount(), 16);
        for (const std::string& name : GameSound::sounds) {
            const std::string full = files.fullPath(name);
            ASSERT_FALSE(full.empty()) << name;
            EXPECT_TRUE(backend->hasEffect(full)) << name;
            const auto bytes = files.readBytes(full);
            ASSERT_TRUE(bytes && bytes->size() > 3) << name;
            // An MP3 stream: an ID3 tag or an MPEG frame header first.
            const bool id3 = (*bytes)[0] == 'I' && (*bytes)[1] == 'D' && (*bytes)[2] == '3';
            const bool frame = (*bytes)[0] == 0xFF && ((*bytes)[1] & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || frame) << name;
        }
        EXPECT_EQ(backend->currentMusic(), files.fullPath(GameSound::kMusic));
        for (int kind = 0; kind <= 6; ++kind)
            EXPECT_FALSE(files.fullPath(GameSound::captureSound(kind)).empty()) << kind;
    }
    platform::LogOutput::setMuted(false);
}

// The mixer of a window decodes every one of them (SDL's dummy driver: no sound card
// needed, the decoding is the real one).
TEST(GameSoundFiles, TheMixerOfAWindowDecodesEveryGameSoundAndPlaysThroughTheGameSounds) {
    platform::LogOutput::setMuted(true);
    testsupport::EnvVar driver("SDL_AUDIODRIVER", "dummy");
    auto backend = platform::SdlAudioBackend::create();
    if (!backend) GTEST_SKIP() << "SDL has no dummy sound driver here";
    platform::FileUtils files;
    const testsupport::GameResourcePaths resources(QUORLIN_RESOURCE_DIR, {}, files);
    platform::AudioEngine audio(std::move(backend), files);
    platform::Scheduler scheduler;
    {
        platform::TaskPool pool(2, scheduler);
        SoundMgr mgr(audio, pool, files);
        for (const std::string& name : GameSound::sounds)
            EXPECT_TRUE(audio.preloadEffect(name)) << name;
        EXPECT_TRUE(audio.preloadBackgroundMusic(GameSound::kMusic));
        GameSound game({[&] { return &mgr; }, [] { return true; }, [] { return true; }});
        game.playMusic();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        game.stopMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    platform::LogOutput::setMuted(false);
}
