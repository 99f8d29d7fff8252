/*
 * Cuts a texture frame into a 3 x 3 grid and draws each non-empty piece stretched to its place in
 * the content rectangle. Both factories reach the shared_ptr overload of setTexture, which resets
 * the frame and the content size to the whole picture, so a panel size or a sub-frame has to be
 * set after the picture. The grid is worked out again from the frame, insets and content size on
 * each draw, so changing one of them needs no refresh step.
 */
#include "Platform/Scene/Scale9Sprite.h"

#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Canvas.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Scene/TextureCache.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& path, const Rect& capInsets) {
    auto texture = Director::instance().getTextureCache().addImage(path);
    if (!texture) {
        PLOG("no nine-slice sprite: cannot load %s", path.c_str());
        return nullptr;
    }
    return createWithTexture(std::move(texture), capInsets);
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithTexture(std::shared_ptr<Texture> texture,
                                                              const Rect& capInsets) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Scale9Sprite>();
    s->setTexture(std::move(texture));
    s->setCapInsets(capInsets);
    return s;
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Scale9Sprite::setTexture(const std::string& path) {
    auto texture = Director::instance().getTextureCache().addImage(path);
    if (!texture) {
        PLOG("nine-slice sprite keeps its picture: cannot load %s", path.c_str());
        return false;
    }
    setTexture(std::move(texture));
    return true;
}

void Scale9Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // A null texture empties the frame and the content size too.
    frame_ = texture_ ? Rect({0.f, 0.f}, texture_->size()) : Rect();
    setContentSize(frame_.size);
}

void Scale9Sprite::draw(Canvas& canvas, const Transform& world, Color4B displayed) {
    if (!texture_ || frame_.size.width <= 0.f || frame_.size.height <= 0.f) return;
    const float fw = frame_.size.width, fh = frame_.size.height;
    Rect in = insets_;
    // One empty side is enough to replace the whole rectangle: a 30 x 30 frame then gets cuts at
    // 10 and 20 both ways.
    if (in.size.width <= 0.f || in.size.height <= 0.f) in = {fw / 3.f, fh / 3.f, fw / 3.f, fh / 3.f};
    // Texel columns and rows of the three slices (left/centre/right, top/middle/bottom).
    const float cx0 = std::clamp(in.minX(), 0.f, fw), cx1 = std::clamp(in.maxX(), cx0, fw);
    // The second cut is clamped from the first, so no slice has a negative size even when the
    // insets reach past the frame.
    const float cy0 = std::clamp(in.minY(), 0.f, fh), cy1 = std::clamp(in.maxY(), cy0, fh);
    const float srcX[4] = {0.f, cx0, cx1, fw};
    const float srcY[4] = {0.f, cy0, cy1, fh}; // from the top

    // Destination: corners keep their size, shrunk together when the content is smaller.
    const Size& cs = getContentSize();
    const float left = cx0, right = fw - cx1, top = cy0, bottom = fh - cy1;
    // With left and right 10 and a content width of 10, kx is 0.5: each corner is 5 wide and the
    // centre column vanishes.
    const float kx = left + right > cs.width && left + right > 0.f ? cs.width / (left + right) : 1.f;
    const float ky = top + bottom > cs.height && top + bottom > 0.f ? cs.height / (top + bottom) : 1.f;
    const float dstX[4] = {0.f, left * kx, cs.width - right * kx, cs.width};
    // Row 0 is the top in both arrays, so dstY falls while srcY grows.
    const float dstY[4] = {cs.height, cs.height - top * ky, bottom * ky, 0.f}; // node space, y up

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = dstX[col + 1] - dstX[col], h = dstY[row] - dstY[row + 1];
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            if (w <= 0.f || h <= 0.f || sw <= 0.f || sh <= 0.f) continue;
            // Each piece is placed by its lower-left corner, hence dstY[row + 1].
            const Transform piece = world * Transform::translation(dstX[col], dstY[row + 1]);
            const Rect texels(frame_.minX() + srcX[col], frame_.minY() + srcY[row], sw, sh);
            canvas.drawTexture(piece, *texture_, texels, {w, h}, displayed, isGrayscale());
        }
    }
}

} // namespace platform
