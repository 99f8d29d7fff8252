/*
 * Simulates a sound device with sets, flags and histories instead of playing anything. A load puts
 * the key in a set, and a play succeeds when its key is there, adding to a history that later
 * stops and unloads leave intact. Pausing changes flags alone, so a paused track stays current.
 */
#include "Platform/Backend/Null/NullAudioBackend.h"

namespace platform {

// An empty file cannot hold a sound: treat it as the real back end treats an undecodable one.
bool NullAudioBackend::loadMusic(const std::string& key, std::vector<unsigned char> bytes) {
    if (bytes.empty()) return false;
    music_.insert(key);
    return true;
}

bool NullAudioBackend::playMusic(const std::string& key, bool loop) {
    // A refused play leaves the current track and its pause state as they were.
    if (!hasMusic(key)) return false;
    musicPlayed_.push_back(key);
    currentMusic_ = key;
    musicLooping_ = loop;
    musicPaused_ = false;
    return true;
}

void NullAudioBackend::pauseMusic() {
    if (!currentMusic_.empty()) musicPaused_ = true;
}

void NullAudioBackend::resumeMusic() {
    musicPaused_ = false;
}

void NullAudioBackend::stopMusic() {
    currentMusic_.clear();
    musicPaused_ = false;
}

bool NullAudioBackend::isMusicPlaying() const {
    return !currentMusic_.empty() && !musicPaused_;
}

void NullAudioBackend::unloadMusic(const std::string& key) {
    if (currentMusic_ == key) stopMusic();
    music_.erase(key);
}

bool NullAudioBackend::loadEffect(const std::string& key, std::vector<unsigned char> bytes) {
    if (bytes.empty()) return false;
    effects_.insert(key);
    return true;
}

unsigned NullAudioBackend::playEffect(const std::string& key, bool loop, float pitch, float pan, float gain) {
    if (!hasEffect(key)) return 0;
    // Ids count up from 1, which keeps 0 free as the failure result.
    const unsigned id = nextId_++;
    effectsPlayed_.push_back({id, key, loop, pitch, pan, gain});
    sounding_.insert(id);
    return id;
}

void NullAudioBackend::stopEffect(unsigned id) {
    sounding_.erase(id);
}

void NullAudioBackend::pauseAllEffects() {
    effectsPaused_ = true;
}

void NullAudioBackend::resumeAllEffects() {
    effectsPaused_ = false;
}

void NullAudioBackend::stopAllEffects() {
    sounding_.clear();
}

void NullAudioBackend::unloadEffect(const std::string& key) {
    // The play history is what links a key to its ids; erasing an id that was already stopped does
    // nothing.
    for (const PlayedEffect& e : effectsPlayed_)
        if (e.key == key) sounding_.erase(e.id);
    effects_.erase(key);
}

} // namespace platform
