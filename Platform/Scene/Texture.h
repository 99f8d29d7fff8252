#pragma once
// A picture ready for drawing: premultiplied RGBA bytes, rows from the top. Textures
// do not change once made; sprites share them through shared_ptr.
#include "Platform/Scene/Size.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Image;

class Texture {
public:
    // `premultiplied` holds width * height * 4 bytes.
    Texture(int width, int height, std::vector<uint8_t> premultiplied);

    static std::shared_ptr<Texture> fromImage(const Image& image);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }
    const uint8_t* pixels() const { return pixels_.data(); }
    // True when every pixel is fully opaque (the renderer copies instead of blending).
    bool opaque() const { return opaque_; }
    // A number no other texture of this process has, so that a renderer keeping copies
    // on the graphics card tells textures apart even when one reuses a freed address.
    uint64_t id() const { return id_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    bool opaque_ = false;
    uint64_t id_;
};

} // namespace platform
