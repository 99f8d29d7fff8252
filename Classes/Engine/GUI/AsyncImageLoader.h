#pragma once
// Loads a list of pictures into the texture cache one after another, each decoded off
// the main thread, with a report on the main thread after every picture and one at the
// end. Exactly one picture is in flight at a time and they load in list order.
//
// A picture that cannot be loaded is logged and skipped: it is still reported (the
// progress counts it) and the list goes on, so the end is always reached; the end
// report says whether every picture loaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
class TextureCache;
} // namespace platform

class AsyncImageLoader : public std::enable_shared_from_this<AsyncImageLoader> {
public:
    using LoadedCallback = std::function<void(int32_t index)>;
    using FinishedCallback = std::function<void(bool allLoaded)>;

    // `cache` null: the Director's texture cache.
    AsyncImageLoader(std::vector<std::string> fileList, LoadedCallback onLoaded, FinishedCallback onFinished,
                     platform::TextureCache* cache = nullptr);

    // Requests the first picture; later calls do nothing. The loader must be held by a
    // shared_ptr: a completion that arrives after the loader is gone does nothing.
    void start();
    bool isStarted() const { return started_; }
    // One step: the texture cache's answer for the picture at `index` (null when it
    // failed). Reports it, then requests the next picture or reports the end.
    void addImageAsyncCallback(const std::shared_ptr<platform::Texture>& texture);

    int32_t getIndex() const { return index_; }
    size_t size() const { return fileList_.size(); }

private:
    void requestNext();

    std::vector<std::string> fileList_;
    int32_t index_ = -1;
    bool started_ = false;
    bool allLoaded_ = true;
    LoadedCallback onLoaded_;
    FinishedCallback onFinished_;
    platform::TextureCache* cache_;
};
