/*
 * Loads a widget's picture as a plain or nine-slice sprite and makes it cover the widget. The two
 * kinds are told apart by their dynamic type, since they reach a given size in different ways.
 */
#include "Platform/UI/UIPicture.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/Sprite.h"

namespace platform {

std::shared_ptr<Node> UIPicture::make(const std::string& path, bool scale9, const Rect& capInsets) {
    // An empty path means no picture was asked for, so it gives null without a log line.
    if (path.empty()) return nullptr;
    std::shared_ptr<Node> picture;
    if (scale9)
        picture = Scale9Sprite::create(path, capInsets);
    else
        picture = Sprite::create(path);
    if (!picture)
        PLOG("widget picture not loaded: %s", path.c_str());
    else
        picture->setCascadeOpacityEnabled(true);
    return picture;
}

Size UIPicture::originalSize(const Node& picture) {
    if (auto* nine = dynamic_cast<const Scale9Sprite*>(&picture)) return nine->getOriginalSize();
    if (auto* sprite = dynamic_cast<const Sprite*>(&picture)) return sprite->getTextureRect().size;
    return picture.getContentSize();
}

void UIPicture::fit(Node& picture, const Size& size) {
    picture.setAnchorPoint({0.5f, 0.5f});
    picture.setPosition(size.width * 0.5f, size.height * 0.5f);
    // A nine-slice takes the size itself; scaling it would stretch its corners too.
    if (dynamic_cast<Scale9Sprite*>(&picture)) {
        picture.setContentSize(size);
        return;
    }
    const Size own = originalSize(picture);
    // A 50 x 20 picture on a 100 x 60 widget gets scales 2 and 3. An axis of zero length keeps
    // scale 1 to avoid dividing by zero.
    picture.setScale(own.width > 0.0f ? size.width / own.width : 1.0f,
                     own.height > 0.0f ? size.height / own.height : 1.0f);
}

} // namespace platform
