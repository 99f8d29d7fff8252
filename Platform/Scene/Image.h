#pragma once
// A decoded picture: straight (not premultiplied) RGBA bytes, rows from the top.
// PNG in and out through libpng.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba);

    // Decodes PNG bytes; nothing for bytes that are not a readable PNG.
    static std::optional<Image> decodePng(const std::vector<uint8_t>& bytes);
    // Writes the picture as an RGBA PNG file. False (and a log line) on failure.
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    // Pixel (x, y) from the top-left corner, as {r, g, b, a}.
    const uint8_t* pixel(int x, int y) const { return rgba_.data() + (size_t(y) * width_ + x) * 4; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace platform
