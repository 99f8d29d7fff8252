#pragma once
// The silent audio back end: it keeps what was loaded and records what was played, so
// tests and headless runs can check the game's sound without a sound device.
#include "Platform/Backend/AudioBackend.h"

#include <map>
#include <set>

namespace platform {

class NullAudioBackend : public AudioBackend {
public:
    struct PlayedEffect {
        unsigned id = 0;
        std::string key;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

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

    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    // What was recorded.
    const std::vector<std::string>& musicPlayed() const { return musicPlayed_; }
    const std::vector<PlayedEffect>& effectsPlayed() const { return effectsPlayed_; }
    const std::string& currentMusic() const { return currentMusic_; }
    bool musicLooping() const { return musicLooping_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool areEffectsPaused() const { return effectsPaused_; }
    bool hasMusic(const std::string& key) const { return music_.count(key) != 0; }
    bool hasEffect(const std::string& key) const { return effects_.count(key) != 0; }
    // Ids of effects started and not stopped yet (a silent effect never ends by itself).
    const std::set<unsigned>& soundingEffects() const { return sounding_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    std::set<std::string> music_;
    std::set<std::string> effects_;
    std::vector<std::string> musicPlayed_;
    std::vector<PlayedEffect> effectsPlayed_;
    std::set<unsigned> sounding_;
    std::string currentMusic_;
    bool musicLooping_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    unsigned nextId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace platform
