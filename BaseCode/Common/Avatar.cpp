/*
 * Wraps one sprite as a child node and forwards picture and opacity changes to it, each guarded by
 * a check for a missing sprite.
 */
#include "BaseCode/Common/Avatar.h"

#include "Platform/Core/Director.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/TextureCache.h"

std::shared_ptr<Avatar> Avatar::create(const std::string& picturePath) {
    auto avatar = std::make_shared<Avatar>();
    avatar->picturePath_ = picturePath;
    if (auto sprite = platform::Sprite::create(picturePath)) {
        // The raw pointer is only a shortcut and owns nothing, so the sprite must stay a child of
        // the avatar for as long as sprite_ is used.
        avatar->sprite_ = sprite.get();
        avatar->addChild(sprite);
    }
    return avatar;
}

void Avatar::setImage(const std::string& picturePath) {
    if (!sprite_) return;
    if (auto texture = platform::Director::instance().getTextureCache().addImage(picturePath))
        sprite_->setTexture(std::move(texture));
}

void Avatar::setTexture(std::shared_ptr<platform::Texture> texture) {
    if (sprite_ && texture) sprite_->setTexture(std::move(texture));
}

void Avatar::setOpacity(uint8_t opacity) {
    if (sprite_) sprite_->setOpacity(opacity);
}
