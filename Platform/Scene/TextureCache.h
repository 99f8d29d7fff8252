#pragma once
// Textures by path. Every file is read through FileUtils (and so through its reader
// delegate, which decrypts protected pictures) and decoded as PNG. The key of a texture
// is the resolved full path, so two names of one file share it.
//
// `addImageAsync` reads and decodes on the task pool and calls back on the main thread
// with the texture, or null when the file is missing or not a picture. Callbacks come
// in request order, whatever order the decodes finish in; a cached texture is still
// handed over through the same queue (after the next frame), never from inside the call.
// A callback runs later, so one that reaches a node holds it by Node::weakRef.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class Texture;

class TextureCache {
public:
    using Callback = std::function<void(std::shared_ptr<Texture>)>;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads now (or returns the cached texture); null, with a log line, on failure.
    std::shared_ptr<Texture> addImage(const std::string& path);
    void addImageAsync(const std::string& path, Callback callback);
    // The cached texture of `path`, or null; never loads.
    std::shared_ptr<Texture> getTexture(const std::string& path) const;
    void removeTexture(const std::string& path);
    void removeAll();

    size_t cachedCount() const { return cache_.size(); }
    // Asynchronous requests whose callback has not run yet.
    size_t pendingCount() const;

    // Reads and decodes one file (any thread); null on failure.
    static std::shared_ptr<Texture> load(const std::string& fullPath);

private:
    struct Pending;

    void deliver();

    std::unordered_map<std::string, std::shared_ptr<Texture>> cache_;
    std::shared_ptr<Pending> pending_;
};

} // namespace platform
