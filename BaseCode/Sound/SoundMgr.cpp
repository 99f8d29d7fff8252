/*
 * Resolves sound names to full paths and drives the audio engine. Preloading splits each effect
 * into a pool task, which loads the file, and a completion, which counts it on the main thread;
 * the completion that reaches the list's length runs the callback. The count is touched only by
 * completions, so it needs no lock.
 */
#include "BaseCode/Sound/SoundMgr.h"

#include "BaseCode/Utils/Log.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Tasks/TaskPool.h"

std::unique_ptr<SoundMgr> SoundMgr::create() {
    // The pool is made last, so it is destroyed first at exit: its workers are joined
    // before the audio engine and the file reader they use go.
    auto& files = platform::FileUtils::instance();
    auto& audio = platform::AudioEngine::instance();
    auto& pool = platform::TaskPool::instance();
    return std::make_unique<SoundMgr>(audio, pool, files);
}

// self_ holds a pointer to this object and does not own it. Its only strong owner outside a
// running completion is the manager, so destroying the manager expires the weak copies.
SoundMgr::SoundMgr(platform::AudioEngine& audio, platform::TaskPool& pool, platform::FileUtils& files)
    : audio_(audio), pool_(pool), files_(files), self_(std::make_shared<SoundMgr*>(this)) {}

SoundMgr::~SoundMgr() = default;

void SoundMgr::preloadMusic(const std::string& path) {
    const std::string full = files_.fullPath(path);
    if (full.empty()) {
        QLOG("music not found: %s", path.c_str());
        return;
    }
    audio_.preloadBackgroundMusic(full);
}

void SoundMgr::preloadSound(const std::vector<std::string>& list) {
    const size_t total = list.size();
    // The tasks capture the engine and file reader directly, and only the completions need the
    // manager, through this weak pointer. An empty list queues nothing, so the callback is not
    // called for it.
    std::weak_ptr<SoundMgr*> alive = self_;
    for (size_t i = 0; i < total; ++i) {
        // Pool thread: only the path lookup and the audio engine's preload, both thread-safe.
        auto task = [list, i, audio = &audio_, files = &files_] {
            // Each task carries its own copy of the list, so the caller's vector may be gone by
            // the time it runs.
            const std::string full = files->fullPath(list[i]);
            if (full.empty()) {
                QLOG("sound effect not found: %s", list[i].c_str());
                return;
            }
            audio->preloadEffect(full);
        };
        auto completion = [alive, total] {
            const auto owner = alive.lock();
            if (!owner) return;
            // The first star reaches the stored pointer, the second the manager itself.
            SoundMgr& mgr = **owner;
            ++mgr.loadedCount;
            // Equality makes the callback run once: with 16 files, the 16th completion calls it
            // and later ones do not. A file that was not found has returned early from its task
            // but is counted here too.
            if (static_cast<size_t>(mgr.loadedCount) == total && mgr.onLoaded) mgr.onLoaded();
        };
        pool_.enqueue(std::move(task), std::move(completion));
    }
}

void SoundMgr::setCallback(std::function<void()> fn) {
    onLoaded = std::move(fn);
}

void SoundMgr::loadDone() {
    if (onLoaded) onLoaded();
}

void SoundMgr::playMusic(const std::string& path) {
    // Resolved again on each play, so playing does not depend on an earlier preloadMusic.
    const std::string full = files_.fullPath(path);
    if (full.empty()) {
        QLOG("music not found: %s", path.c_str());
        return;
    }
    audio_.playBackgroundMusic(full, true);
}

void SoundMgr::pauseMusic() {
    audio_.pauseBackgroundMusic();
}

void SoundMgr::resumeMusic() {
    audio_.resumeBackgroundMusic();
}

void SoundMgr::stopMusic() {
    audio_.stopBackgroundMusic(false);
}

void SoundMgr::playEffectSound(const std::string& path) {
    audio_.playEffect(path, false, 1.0f, 0.0f, 1.0f);
}
