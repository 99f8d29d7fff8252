// Sounds through the audio engine's loader and SDL_mixer (SDL's dummy audio driver, no
// device): the input is a sound file (WAV, MP3, OGG, ...) loaded as an effect, played at
// another pitch (resampled), and loaded as music and played; all of it unloaded after.
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/SDL/SdlAudioBackend.h"
#include "Platform/Core/LogOutput.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <memory>

namespace {

platform::AudioEngine* g_audio = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::LogOutput::setMuted(true);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Kept for the whole run: the device opens once.
    g_audio = new platform::AudioEngine(platform::SdlAudioBackend::create());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratch("sound.bin", data, size);
    if (g_audio->preloadEffect(path)) {
        g_audio->stopEffect(g_audio->playEffect(path, false, 1.5f, -0.5f, 0.8f));
        g_audio->stopEffect(g_audio->playEffect(path, false, 0.3f));
        g_audio->unloadEffect(path);
    }
    if (g_audio->playBackgroundMusic(path, false)) g_audio->stopBackgroundMusic(true);
    return 0;
}
