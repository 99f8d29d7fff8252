#pragma once
// A node that draws a picture: a whole texture or a frame of it (a rectangle in texels,
// origin at the texture's top-left corner, as atlases describe frames). The content
// size is the frame's size; the anchor is the centre.
#include "Platform/Scene/Node.h"

#include <memory>
#include <string>

namespace platform {

class Texture;

class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a texture).
    static std::shared_ptr<Sprite> create();
    // The picture at `path`, through the texture cache; null (with a log line) when it
    // cannot be read or decoded.
    static std::shared_ptr<Sprite> create(const std::string& path);
    // A texture, whole; null for a null texture.
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    // A frame of a texture; null for a null texture.
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, const Rect& frame);

    Sprite();

    // Replaces the picture (whole texture, content size follows). False, and the sprite
    // unchanged, when the file cannot be loaded.
    bool setTexture(const std::string& path);
    void setTexture(std::shared_ptr<Texture> texture);
    // Shows a frame of the current texture; the content size becomes the frame's size.
    void setTextureRect(const Rect& frame);
    void setSpriteFrame(std::shared_ptr<Texture> texture, const Rect& frame);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return frame_; }

    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Canvas& canvas, const Transform& world, Color4B displayed) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace platform
