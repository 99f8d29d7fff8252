#pragma once
// A nine-slice picture: the corners keep their size, the edges stretch along one axis
// and the centre along both, so a small picture frames a panel of any content size.
// Cap insets are the centre rectangle in texels (origin at the top-left corner of the
// frame); an empty inset rectangle means the middle third in each direction.
#include "Platform/Scene/Node.h"

#include <memory>
#include <string>

namespace platform {

class Texture;

class Scale9Sprite : public Node {
public:
    // Null (with a log line) when the picture cannot be loaded.
    static std::shared_ptr<Scale9Sprite> create(const std::string& path, const Rect& capInsets = Rect());
    static std::shared_ptr<Scale9Sprite> createWithTexture(std::shared_ptr<Texture> texture,
                                                           const Rect& capInsets = Rect());

    Scale9Sprite();

    bool setTexture(const std::string& path);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    // The frame of the texture to slice (whole texture by default).
    void setTextureRect(const Rect& frame) { frame_ = frame; }
    void setCapInsets(const Rect& insets) { insets_ = insets; }
    const Rect& getCapInsets() const { return insets_; }
    // The frame's own size (the content size it had when the picture was set).
    const Size& getOriginalSize() const { return frame_.size; }

    void draw(Canvas& canvas, const Transform& world, Color4B displayed) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect frame_;
    Rect insets_;
};

} // namespace platform
