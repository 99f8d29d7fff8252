#pragma once
// The interface between the audio engine and a sound device. The engine reads the files
// (through the file reader, so encrypted resources work) and hands the bytes to the back
// end under a key (the resolved path); the back end decodes, keeps and plays them.
// Every call is made with the engine's lock held, so back ends need no locking of their own.
#include <string>
#include <vector>

namespace platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Music: one track plays at a time; loaded tracks stay loaded until unloaded.
    virtual bool loadMusic(const std::string& key, std::vector<unsigned char> bytes) = 0;
    virtual bool playMusic(const std::string& key, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void unloadMusic(const std::string& key) = 0;

    // Effects: any number may sound at once. playEffect returns an id above 0, or 0 when
    // the effect cannot be played (not loaded, or no free voice).
    virtual bool loadEffect(const std::string& key, std::vector<unsigned char> bytes) = 0;
    virtual unsigned playEffect(const std::string& key, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& key) = 0;

    // Volumes from 0 to 1.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace platform
