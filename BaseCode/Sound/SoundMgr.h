#pragma once
// The thin layer over the audio engine: resolves resource names, preloads the sound
// effects on the task pool and reports once when a whole list is in, and plays music and
// effects. Everything but the preload work itself runs on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioEngine;
class FileUtils;
class TaskPool;
} // namespace platform

class SoundMgr {
public:
    // The manager of the process's audio engine, task pool and file reader.
    static std::unique_ptr<SoundMgr> create();

    SoundMgr(platform::AudioEngine& audio, platform::TaskPool& pool, platform::FileUtils& files);
    ~SoundMgr();
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;

    void preloadMusic(const std::string& path);
    // One task per file on the pool; each completion counts on the main thread, and the
    // one that brings the count to the list's length calls the callback. A file that
    // cannot be loaded still counts. The count is never reset, so preloading a list a
    // second time never calls the callback again.
    void preloadSound(const std::vector<std::string>& list);
    void setCallback(std::function<void()> onLoaded);
    // Calls the callback when one is set.
    void loadDone();

    // Looping background music.
    void playMusic(const std::string& path);
    void pauseMusic();
    void resumeMusic();
    // Stops the music; its data stays loaded.
    void stopMusic();
    // Once, pitch 1, pan 0, gain 1; the audio engine resolves the name.
    void playEffectSound(const std::string& path);

    // Completed preload tasks so far.
    int getLoadedCount() const { return loadedCount; }

private:
    platform::AudioEngine& audio_;
    platform::TaskPool& pool_;
    platform::FileUtils& files_;
    int loadedCount = 0;
    std::function<void()> onLoaded;
    // Completions that arrive after the manager is gone find this expired and do nothing.
    std::shared_ptr<SoundMgr*> self_;
};
