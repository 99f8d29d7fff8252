/*
 * Draws a frame of a texture stretched over the node's content size, mirrored on request.
 * setTexture and setSpriteFrame both end in setTextureRect, which overwrites the content size with
 * the frame's, so a custom size has to be applied afterwards. Loading by path goes through the
 * Director's texture cache, and a failed load leaves an existing sprite as it was.
 */
#include "Platform/Scene/Sprite.h"

#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Canvas.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Scene/TextureCache.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& path) {
    auto texture = Director::instance().getTextureCache().addImage(path);
    if (!texture) {
        PLOG("no sprite: cannot load %s", path.c_str());
        return nullptr;
    }
    return createWithTexture(std::move(texture));
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    auto s = create();
    s->setTexture(std::move(texture));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, const Rect& frame) {
    if (!texture) return nullptr;
    auto s = create();
    s->setSpriteFrame(std::move(texture), frame);
    return s;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::setTexture(const std::string& path) {
    auto texture = Director::instance().getTextureCache().addImage(path);
    if (!texture) {
        PLOG("sprite keeps its picture: cannot load %s", path.c_str());
        return false;
    }
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    // Without a texture the frame and the content size become zero.
    setTextureRect(texture_ ? Rect({0.f, 0.f}, texture_->size()) : Rect());
}

void Sprite::setTextureRect(const Rect& frame) {
    frame_ = frame;
    setContentSize(frame.size);
}

void Sprite::setSpriteFrame(std::shared_ptr<Texture> texture, const Rect& frame) {
    texture_ = std::move(texture);
    setTextureRect(frame);
}

void Sprite::draw(Canvas& canvas, const Transform& world, Color4B displayed) {
    if (!texture_) return;
    const Size& cs = getContentSize();
    Transform t = world;
    // A scale of -1 alone would throw the picture outside the content, so the translation brings
    // it back: with a width of 40, x becomes 40 - x, and 10 lands on 30.
    if (flipX_ || flipY_) {
        // Mirror inside the content rectangle.
        t = world * Transform{flipX_ ? -1.f : 1.f,     0.f, 0.f, flipY_ ? -1.f : 1.f, flipX_ ? cs.width : 0.f,
                              flipY_ ? cs.height : 0.f};
    }
    // frame_ picks the texels and cs the drawn size; where they differ, the picture is scaled.
    canvas.drawTexture(t, *texture_, frame_, cs, displayed, isGrayscale());
}

} // namespace platform
