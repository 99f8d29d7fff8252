#pragma once
// A push button: a normal, a pressed and a disabled picture (the normal one stands in for
// a missing other), an optional title label centred on it, and an optional zoom while it
// is pressed. Buttons take touches, and the keyboard focus (FocusRing), from the start. The content size
// follows the normal picture unless the button is given a size of its own
// (ignoreContentAdaptWithSize(false)).
#include "Platform/Scene/Label.h"
#include "Platform/UI/Widget.h"

namespace platform {

class Button : public Widget {
public:
    static std::shared_ptr<Button> create();
    // Null when the normal picture cannot be loaded (an empty pressed or disabled
    // path means none).
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    Button();

    // Each false, and that picture unchanged, when the file cannot be loaded; "" clears
    // the pressed or disabled picture.
    bool loadTextureNormal(const std::string& path);
    // The normal picture's path, as loaded.
    const std::string& getNormalPicture() const { return normalPath_; }
    bool loadTexturePressed(const std::string& path);
    bool loadTextureDisabled(const std::string& path);
    void setScale9Enabled(bool on);
    void setCapInsets(const Rect& insets);
    void ignoreContentAdaptWithSize(bool ignore);
    void setContentSize(const Size& size) override;

    // The title label (empty until given a text) exists from the start; it is null only
    // when no font at all could be loaded.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    bool setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Label* getTitleRenderer() const { return title_.get(); }

    // The zoom while pressed: the pictures and the title grow by `zoomScale` (0.1 = 10 %).
    void setPressedActionEnabled(bool on);
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale) {
        zoomScale_ = scale;
        onPressStateChanged();
    }
    float getZoomScale() const { return zoomScale_; }

    enum class State { Normal, Pressed, Disabled };
    State getState() const;
    // The picture shown now (null when the button has none).
    Node* getShownPicture() const;
    // The node holding the pictures and the title, which the pressed zoom scales.
    Node* getContentRenderer() const { return content_.get(); }

protected:
    void onPressStateChanged() override;

private:
    bool loadPicture(std::shared_ptr<Node>& slot, const std::string& path, std::string& keptPath);
    void rebuildPictures();
    void layoutContent();
    Label* ensureTitle();

    std::shared_ptr<Node> content_;
    std::shared_ptr<Node> normal_;
    std::shared_ptr<Node> pressed_;
    std::shared_ptr<Node> disabled_;
    std::shared_ptr<Label> title_;
    std::string normalPath_, pressedPath_, disabledPath_, titleFont_;
    Rect insets_;
    float zoomScale_ = 0.1f;
    bool zoomOnPress_ = false;
    bool scale9_ = false;
    bool adapt_ = true;
};

} // namespace platform
