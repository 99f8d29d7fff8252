#pragma once
// A picture control. Its content size follows the picture (setContentSize is then
// ignored) until ignoreContentAdaptWithSize(false) gives it a size of its own, as a
// layout with a size does; the picture is then stretched over it, or sliced in nine
// when scale-9 is on. Grey drawing of the image (Node::setGrayscale) greys its picture.
#include "Platform/UI/Widget.h"

namespace platform {

class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create();
    // Null when the picture cannot be loaded.
    static std::shared_ptr<ImageView> create(const std::string& path);
    ImageView();

    // False, and the picture unchanged, when `path` cannot be loaded.
    bool loadTexture(const std::string& path);
    const std::string& getTexturePath() const { return path_; }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adapt_; }
    void setContentSize(const Size& size) override;
    void draw(Canvas& canvas, const Transform& world, Color4B displayed) override;
    // The picture node, drawn by the image itself (null while there is none).
    Node* getRenderer() const { return picture_.get(); }

private:
    bool rebuild(const std::string& path);
    void layoutPicture();

    std::shared_ptr<Node> picture_;
    std::string path_;
    Rect insets_;
    bool scale9_ = false;
    bool adapt_ = true;
};

} // namespace platform
