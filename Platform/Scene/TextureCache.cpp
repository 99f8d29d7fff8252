#include "Platform/Scene/TextureCache.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Tasks/TaskPool.h"

#include <deque>

namespace platform {

// Asynchronous requests in request order. Shared with the background tasks, which only
// reach it through weak pointers, so a cache destroyed meanwhile is simply not called.
struct TextureCache::Pending {
    struct Request {
        std::string key; // full path, or "" when the file was not found
        std::shared_ptr<Texture> texture;
        Callback callback;
        bool done = false;
    };
    std::deque<std::shared_ptr<Request>> queue;
    TextureCache* owner = nullptr;
};

TextureCache::TextureCache() : pending_(std::make_shared<Pending>()) {
    pending_->owner = this;
}

TextureCache::~TextureCache() {
    pending_->owner = nullptr;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& fullPath) {
    auto bytes = FileUtils::instance().readBytes(fullPath);
    if (!bytes) return nullptr;
    auto image = Image::decodePng(*bytes);
    if (!image) return nullptr;
    return Texture::fromImage(*image);
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
    const std::string key = FileUtils::instance().fullPath(path);
    if (key.empty()) {
        PLOG("picture not found: %s", path.c_str());
        return nullptr;
    }
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto texture = load(key);
    if (!texture) {
        PLOG("cannot read or decode the picture %s", key.c_str());
        return nullptr;
    }
    cache_.emplace(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    auto request = std::make_shared<Pending::Request>();
    request->key = FileUtils::instance().fullPath(path);
    request->callback = std::move(callback);
    pending_->queue.push_back(request);
    std::weak_ptr<Pending> weak = pending_;
    auto finish = [weak, request] {
        request->done = true;
        if (auto p = weak.lock(); p && p->owner) p->owner->deliver();
    };
    if (request->key.empty()) {
        PLOG("picture not found: %s", path.c_str());
        Scheduler::instance().performInMainThread(finish);
        return;
    }
    if (auto it = cache_.find(request->key); it != cache_.end()) {
        request->texture = it->second;
        Scheduler::instance().performInMainThread(finish);
        return;
    }
    TaskPool::instance().enqueue([request] { request->texture = load(request->key); }, finish);
}

void TextureCache::deliver() {
    // A callback may destroy this cache (a director reset): keep the queue alive and
    // stop as soon as it has no owner.
    const std::shared_ptr<Pending> keep = pending_;
    auto& q = keep->queue;
    while (!q.empty() && q.front()->done) {
        std::shared_ptr<Pending::Request> r = q.front();
        q.pop_front();
        if (r->texture) {
            // A texture loaded twice meanwhile: keep the first, so sprites share one.
            auto [it, inserted] = cache_.emplace(r->key, r->texture);
            r->texture = it->second;
        } else if (!r->key.empty()) {
            PLOG("cannot read or decode the picture %s", r->key.c_str());
        }
        if (r->callback) r->callback(r->texture);
        if (keep->owner != this) return;
    }
}

std::shared_ptr<Texture> TextureCache::getTexture(const std::string& path) const {
    const std::string key = FileUtils::instance().fullPath(path);
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(const std::string& path) {
    cache_.erase(FileUtils::instance().fullPath(path));
}

void TextureCache::removeAll() {
    cache_.clear();
}

size_t TextureCache::pendingCount() const {
    return pending_->queue.size();
}

} // namespace platform
