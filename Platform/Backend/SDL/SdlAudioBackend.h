#pragma once
// The audio back end on SDL2_mixer: music streams (mp3, ogg, wav; other formats are
// refused before a decoder sees them) and effects decoded into memory, played on a fixed set of mixing
// voices. Pitch is made by resampling the decoded effect once per pitch value; pan and gain are set on the
// voice.
#include "Platform/Backend/AudioBackend.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
struct SDL_RWops;

namespace platform {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default sound device; null, with the reason in `why` (when given), when
    // there is none or when another SdlAudioBackend already holds it. Nothing is written on
    // standard error meanwhile (ALSA's own lines are silenced).
    static std::unique_ptr<SdlAudioBackend> create(std::string* why = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool loadMusic(const std::string& key, std::vector<unsigned char> bytes) override;
    bool playMusic(const std::string& key, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void unloadMusic(const std::string& key) override;

    bool loadEffect(const std::string& key, std::vector<unsigned char> bytes) override;
    unsigned playEffect(const std::string& key, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& key) override;

    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    // Number of effects sounding now (for tests and diagnostics).
    int soundingEffectCount() const;

private:
    struct Track {
        std::vector<unsigned char> bytes; // the stream reads from here while it plays
        SDL_RWops* rw = nullptr;          // closed here: SDL_mixer leaks it when it refuses the bytes
        Mix_Music* music = nullptr;
    };
    struct Samples {
        std::vector<unsigned char> bytes; // resampled copy owned here, the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        std::map<int, Samples> pitched; // by pitch in hundredths
    };

    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(Effect& effect, float pitch);
    void haltVoicesOf(const Effect& effect);
    void applyVoiceVolume(int voice);

    std::map<std::string, std::unique_ptr<Track>> music_;
    std::map<std::string, Effect> effects_;
    std::string currentMusic_;
    std::vector<unsigned> voiceIds_;
    std::vector<float> voiceGain_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.0f;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
};

} // namespace platform
