/*
 * Turns a resource name into a resolved key, reads and checks the sound's bytes, and hands them to
 * the back end, which from then on is asked for the sound by that key. The key sets record what
 * the back end has accepted, so a repeated request skips the read. One mutex guards the back end,
 * the sets and the pause flags; it is not recursive, so the play methods call load before they
 * take it. Separate flags for game and app pauses decide what resumeAll starts again.
 */
#include "Platform/Audio/AudioEngine.h"

#include "Platform/Audio/SoundData.h"

#include "Platform/Backend/BackendFactory.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// A null pointer becomes the silent back end here and in setBackend, so backend_ is never null and
// the other methods call it without a check.
AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend, FileUtils& files)
    : files_(files), backend_(backend ? std::move(backend) : BackendFactory::createNullAudio()) {}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : AudioEngine(std::move(backend), FileUtils::instance()) {}

bool AudioEngine::useBackend(const std::string& name) {
    std::string why;
    std::unique_ptr<AudioBackend> backend = BackendFactory::createAudio(name, why);
    // The one line a start without a sound device gives; the next start tries again.
    if (!backend) PLOG("%s: the game is silent", why.c_str());
    const bool made = backend != nullptr;
    setBackend(std::move(backend));
    return made;
}

// The key sets must be emptied with the swap: a key left over would make load report a sound as
// loaded that the new back end has never received.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_ = backend ? std::move(backend) : BackendFactory::createNullAudio();
    music_.clear();
    effects_.clear();
    currentMusic_.clear();
    musicPausedByGame_ = effectsPausedByGame_ = appPaused_ = musicPausedByApp_ = false;
}

std::string AudioEngine::load(const std::string& path, Kind kind) {
    const std::string key = files_.fullPath(path);
    if (key.empty()) {
        PLOG("sound file not found: %s", path.c_str());
        return "";
    }
    std::set<std::string>& loaded = kind == Kind::Music ? music_ : effects_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (loaded.count(key)) return key;
    }
    // The read may be slow (and decrypting): done without holding the lock.
    std::optional<std::vector<uint8_t>> bytes = files_.readBytes(key);
    if (!bytes) {
        PLOG("cannot read sound file: %s", path.c_str());
        return "";
    }
    // Must come before the bytes are moved to the back end, since the check may also shorten a
    // data chunk's claimed size in place.
    if (std::string why; !prepareSoundData(*bytes, why)) {
        PLOG("sound file %s refused: %s", path.c_str(), why.c_str());
        return "";
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Asked again because another thread may have loaded the same key while the lock was free;
    // both then read the file, but only the first hands its bytes over.
    if (loaded.count(key)) return key;
    const bool ok = kind == Kind::Music ? backend_->loadMusic(key, std::move(*bytes))
                                        : backend_->loadEffect(key, std::move(*bytes));
    if (!ok) {
        PLOG("cannot load sound file: %s", path.c_str());
        return "";
    }
    // Recorded only after the back end accepted the bytes, so a sound that failed is read afresh
    // on the next request.
    loaded.insert(key);
    return key;
}

bool AudioEngine::preloadBackgroundMusic(const std::string& path) {
    return !load(path, Kind::Music).empty();
}

bool AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string key = load(path, Kind::Music);
    if (key.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!backend_->playMusic(key, loop)) return false;
    currentMusic_ = key;
    musicPausedByGame_ = false;
    musicPausedByApp_ = false;
    if (appPaused_) {
        // Started while the app is in the background: it waits for resumeAll.
        backend_->pauseMusic();
        // With this flag set and the game's clear, resumeAll starts the track: pauseAll,
        // playBackgroundMusic, resumeAll ends with the music resumed.
        musicPausedByApp_ = true;
    }
    return true;
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (currentMusic_.empty()) return;
    backend_->pauseMusic();
    musicPausedByGame_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (currentMusic_.empty()) return;
    musicPausedByGame_ = false;
    if (!appPaused_) backend_->resumeMusic();
}

// currentMusic_ is cleared last because it names the data to unload. Without a current track,
// `releaseData` unloads nothing.
void AudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_->stopMusic();
    if (releaseData && !currentMusic_.empty()) {
        backend_->unloadMusic(currentMusic_);
        music_.erase(currentMusic_);
    }
    currentMusic_.clear();
    musicPausedByGame_ = false;
    musicPausedByApp_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_->setMusicVolume(volume);
}

bool AudioEngine::preloadEffect(const std::string& path) {
    return !load(path, Kind::Effect).empty();
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const std::string key = load(path, Kind::Effect);
    if (key.empty()) return 0;
    // load has released the lock by now; if another thread unloads the effect in between, the back
    // end no longer knows the key and returns 0.
    std::lock_guard<std::mutex> lock(mutex_);
    return backend_->playEffect(key, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_->pauseAllEffects();
    effectsPausedByGame_ = true;
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    effectsPausedByGame_ = false;
    // While the app is paused only the flag changes; resumeAll reads it and resumes the effects
    // then.
    if (!appPaused_) backend_->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& path) {
    const std::string key = files_.fullPath(path);
    std::lock_guard<std::mutex> lock(mutex_);
    if (key.empty() || !effects_.count(key)) return;
    backend_->unloadEffect(key);
    effects_.erase(key);
}

void AudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_->setEffectsVolume(volume);
}

void AudioEngine::pauseAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (appPaused_) return;
    appPaused_ = true;
    if (!currentMusic_.empty() && !musicPausedByGame_) {
        backend_->pauseMusic();
        musicPausedByApp_ = true;
    }
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!appPaused_) return;
    appPaused_ = false;
    // A game pause made after pauseAll wins: both flags are then set, and the track stays paused.
    if (musicPausedByApp_ && !musicPausedByGame_) backend_->resumeMusic();
    musicPausedByApp_ = false;
    if (!effectsPausedByGame_) backend_->resumeAllEffects();
}

} // namespace platform
