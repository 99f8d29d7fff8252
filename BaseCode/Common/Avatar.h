#pragma once
// A picture that can be swapped (the player panels' portraits). The sprite is centred
// on the avatar's position. When the picture cannot be loaded the avatar has no sprite:
// it shows nothing and its picture operations do nothing.
#include "Platform/Scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Sprite;
class Texture;
} // namespace platform

class Avatar : public platform::Node {
public:
    static std::shared_ptr<Avatar> create(const std::string& picturePath);

    // The texture of the path from the texture cache (loaded now when not cached).
    void setImage(const std::string& picturePath);
    void setTexture(std::shared_ptr<platform::Texture> texture);
    // The sprite's opacity (the avatar node's own opacity is Node::setOpacity).
    void setOpacity(uint8_t opacity);

    platform::Sprite* getSprite() const { return sprite_; }
    const std::string& getPicturePath() const { return picturePath_; }

private:
    platform::Sprite* sprite_ = nullptr;
    std::string picturePath_;
};
