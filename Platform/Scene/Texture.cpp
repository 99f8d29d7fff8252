/*
 * Premultiplies an image's colours by their alpha and wraps the result in a Texture. fromImage
 * prepares the bytes and the constructor checks them, finds out whether they are opaque and takes
 * a process-wide id.
 */
#include "Platform/Scene/Texture.h"

#include "Platform/Scene/Image.h"

#include <atomic>

namespace platform {

namespace {

uint64_t nextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> premultiplied)
    : width_(width), height_(height), pixels_(std::move(premultiplied)), id_(nextId()) {
    // A buffer of the wrong length leaves a 0 x 0 texture without pixels, which is not opaque.
    if (width_ <= 0 || height_ <= 0 || pixels_.size() != size_t(width_) * size_t(height_) * 4) {
        width_ = height_ = 0;
        pixels_.clear();
    }
    opaque_ = !pixels_.empty();
    for (size_t i = 3; i < pixels_.size() && opaque_; i += 4)
        opaque_ = pixels_[i] == 255;
}

std::shared_ptr<Texture> Texture::fromImage(const Image& image) {
    std::vector<uint8_t> px(image.rgba());
    for (size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 100 at alpha 127 gives 12827 / 255 = 50, where plain
        // division gives 49.
        px[i] = uint8_t((px[i] * a + 127) / 255);
        px[i + 1] = uint8_t((px[i + 1] * a + 127) / 255);
        px[i + 2] = uint8_t((px[i + 2] * a + 127) / 255);
    }
    return std::make_shared<Texture>(image.width(), image.height(), std::move(px));
}

} // namespace platform
