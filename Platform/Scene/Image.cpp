/*
 * Converts between PNG data and RGBA pixels through libpng's simplified API. Decoding reads the
 * header first, checks the size, and only then allocates and reads the pixels. Both directions
 * start from a zeroed png_image with its version set, as libpng requires.
 */
#include "Platform/Scene/Image.h"

#include "Platform/Core/LogOutput.h"

#include <png.h>

#include <cstring>

namespace platform {

// A negative side, or a buffer that is not exactly width * height * 4 bytes, gives an empty 0 x 0
// picture: 2 x 3 needs 24 bytes.
Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    if (width_ < 0 || height_ < 0 || rgba_.size() != size_t(width_) * size_t(height_) * 4) {
        width_ = height_ = 0;
        rgba_.clear();
    }
}

// Pictures above this many pixels are refused: a corrupt header must not make us
// allocate gigabytes.
static constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

std::optional<Image> Image::decodePng(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8) return std::nullopt;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return std::nullopt;
    if (img.width == 0 || img.height == 0 || uint64_t(img.width) * img.height > kMaxPixels) {
        png_image_free(&img);
        return std::nullopt;
    }
    // Asking for RGBA makes libpng convert palette, grey and 16-bit sources, so the buffer takes
    // four bytes per pixel.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    return Image(int(img.width), int(img.height), std::move(rgba));
}

bool Image::savePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) {
        PLOG("cannot save an empty picture to %s", path.c_str());
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(width_);
    img.height = png_uint_32(height_);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgba_.data(), 0, nullptr)) {
        PLOG("cannot write %s: %s", path.c_str(), img.message);
        return false;
    }
    return true;
}

} // namespace platform
