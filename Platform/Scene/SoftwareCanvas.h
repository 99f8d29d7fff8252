#pragma once
// The software canvas: an RGBA frame buffer in memory, drawn pixel by pixel on the CPU
// (premultiplied alpha, bilinear sampling). Headless runs, screenshots and tests draw
// here.
#include "Platform/Scene/Canvas.h"

#include <cstdint>
#include <vector>

namespace platform {

class SoftwareCanvas : public Canvas {
public:
    SoftwareCanvas(int width, int height);

    void resize(int width, int height) override;
    void clear(Color4B color) override;
    void fillRect(const Transform& world, const Size& size, Color4B color) override;
    void drawTexture(const Transform& world, const Texture& texture, const Rect& texels, const Size& size,
                     Color4B tint, bool grey = false) override;
    const uint8_t* pixels() const override { return pixels_.data(); }

private:
    std::vector<uint8_t> pixels_;
};

} // namespace platform
