/*
 * Loads the list as a chain: start calls requestNext, the cache answers through
 * addImageAsyncCallback, and that reports the picture and calls requestNext again until the index
 * passes the end.
 */
#include "Classes/Engine/GUI/AsyncImageLoader.h"

#include "BaseCode/Utils/Log.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/TextureCache.h"

#include <utility>

AsyncImageLoader::AsyncImageLoader(std::vector<std::string> fileList, LoadedCallback onLoaded,
                                   FinishedCallback onFinished, platform::TextureCache* cache)
    : fileList_(std::move(fileList)), onLoaded_(std::move(onLoaded)), onFinished_(std::move(onFinished)),
      cache_(cache ? cache : &platform::Director::instance().getTextureCache()) {}

void AsyncImageLoader::start() {
    if (started_) return;
    started_ = true;
    requestNext();
}

void AsyncImageLoader::addImageAsyncCallback(const std::shared_ptr<platform::Texture>& texture) {
    // Ignores an answer before start or after the last picture, when index_ equals the list size.
    if (!started_ || index_ < 0 || index_ >= static_cast<int32_t>(fileList_.size())) return;
    if (!texture) {
        QLOG("cannot load picture %s, skipped", fileList_[index_].c_str());
        allLoaded_ = false;
    }
    if (onLoaded_) onLoaded_(index_);
    requestNext();
}

void AsyncImageLoader::requestNext() {
    // index_ starts at -1, so the first request is picture 0; an empty list goes straight to the
    // end report with true.
    ++index_;
    if (index_ >= static_cast<int32_t>(fileList_.size())) {
        if (onFinished_) onFinished_(allLoaded_);
        return;
    }
    // A weak reference keeps a pending request from prolonging the loader's life.
    std::weak_ptr<AsyncImageLoader> self = weak_from_this();
    cache_->addImageAsync(fileList_[index_], [self](std::shared_ptr<platform::Texture> texture) {
        if (auto loader = self.lock()) loader->addImageAsyncCallback(texture);
    });
}
