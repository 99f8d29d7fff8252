/*
 * Holds one picture node, sized either by the picture or by the caller, and draws it itself.
 * loadTexture and the scale-9 setters make the node through rebuild, then layoutPicture settles
 * the size and fits the picture to it.
 */
#include "Platform/UI/ImageView.h"

#include "Platform/UI/UIPicture.h"

namespace platform {

std::shared_ptr<ImageView> ImageView::create() {
    return std::make_shared<ImageView>();
}

std::shared_ptr<ImageView> ImageView::create(const std::string& path) {
    auto image = create();
    return image->loadTexture(path) ? image : nullptr;
}

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

// Replaces the picture and its path together, and only after the new one was made. It does no
// layout, so callers follow it with layoutPicture.
bool ImageView::rebuild(const std::string& path) {
    auto picture = UIPicture::make(path, scale9_, insets_);
    if (!picture) return false;
    picture_ = picture;
    path_ = path;
    return true;
}

bool ImageView::loadTexture(const std::string& path) {
    if (!rebuild(path)) return false;
    layoutPicture();
    return true;
}

void ImageView::setScale9Enabled(bool on) {
    if (on == scale9_) return;
    scale9_ = on;
    // With no path yet only the flag changes, and the next loadTexture uses it.
    if (!path_.empty()) rebuild(path_);
    layoutPicture();
}

void ImageView::setCapInsets(const Rect& insets) {
    insets_ = insets;
    if (scale9_ && !path_.empty()) rebuild(path_);
    layoutPicture();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    adapt_ = ignore;
    layoutPicture();
}

void ImageView::setContentSize(const Size& size) {
    if (adapt_ && picture_) return; // the size follows the picture
    Node::setContentSize(size);
    if (picture_) UIPicture::fit(*picture_, getContentSize());
}

void ImageView::draw(Canvas& canvas, const Transform& world, Color4B displayed) {
    if (!picture_) return;
    // The picture is drawn as part of the image (not as a child), so that the image's
    // grey drawing, colour and opacity are the picture's.
    picture_->setGrayscale(isGrayscale());
    // Not being a child, the picture is visited here by hand with the image's own transform and
    // displayed colour.
    picture_->visit(canvas, world, displayed);
}

void ImageView::layoutPicture() {
    if (!picture_) return;
    // The base version is needed, since the override ignores sizes while adapting. The fit below
    // reads the size back, so it comes second.
    if (adapt_) Node::setContentSize(UIPicture::originalSize(*picture_));
    UIPicture::fit(*picture_, getContentSize());
}

} // namespace platform
