#pragma once
// The audio engine: one background music track and any number of sound effects, played
// by an AudioBackend (SDL2_mixer for people, the silent one for tests and headless runs).
//
// Paths are resource names, resolved along the file reader's search paths and read
// through its delegate, so encrypted sounds work the same as plain ones. A sound is
// loaded once and kept under its resolved path until it is unloaded.
//
// Preloading effects is thread-safe (the game preloads on the task pool); everything
// else is meant for the main thread, and is also safe from other threads.
#include "Platform/Backend/AudioBackend.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace platform {

class FileUtils;

class AudioEngine {
public:
    // The engine of the process; it starts on the silent back end until the game sets one.
    static AudioEngine& instance();

    // A null back end means the silent one.
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend, FileUtils& files);
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Replaces the back end (null: the silent one); what was loaded is forgotten.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The back end named `name` ("sdl", "null"; see BackendFactory). When it cannot be
    // made (no sound device) the engine goes silent, with a log line. Whether it was made.
    bool useBackend(const std::string& name);

    // Background music.
    bool preloadBackgroundMusic(const std::string& path);
    // Loads the track when needed and starts it from the beginning.
    bool playBackgroundMusic(const std::string& path, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Stops the track; its data stays loaded unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);

    // Effects. playEffect loads the effect when needed; it returns the id of the sound
    // (for stopEffect), 0 when it cannot be played. Pitch 1 is the recorded pitch, pan
    // runs from -1 (left) to 1 (right), gain from 0 to 1.
    bool preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);

    // The whole app going to the background and back: music and effects are paused and
    // later resumed, except what the game had paused itself, which stays paused.
    void pauseAll();
    void resumeAll();

private:
    enum class Kind { Music, Effect };
    // Resolves and reads `path` and hands it to the back end; the resolved key, or "".
    std::string load(const std::string& path, Kind kind);

    FileUtils& files_;
    mutable std::mutex mutex_;
    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> music_;
    std::set<std::string> effects_;
    std::string currentMusic_;
    bool musicPausedByGame_ = false;
    bool effectsPausedByGame_ = false;
    bool appPaused_ = false;
    bool musicPausedByApp_ = false;
};

} // namespace platform
