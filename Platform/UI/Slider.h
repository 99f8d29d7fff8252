#pragma once
// A slider: a bar picture, a progress picture over its left part and a ball at the
// percent (0-100, whole numbers). Touching or dragging along the bar moves the ball and
// reports each change of percent.
#include "Platform/UI/Widget.h"

namespace platform {

class LoadingBar;

class Slider : public Widget {
public:
    using PercentCallback = std::function<void(Slider* sender, int percent)>;

    static std::shared_ptr<Slider> create();
    Slider();

    bool loadBarTexture(const std::string& path);
    bool loadProgressBarTexture(const std::string& path);
    // The ball's normal picture is needed; "" for the pressed or disabled one means none.
    bool loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    // Clamped to 0-100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void addEventListener(PercentCallback callback) { onPercent_ = std::move(callback); }

    void ignoreContentAdaptWithSize(bool ignore);
    void setContentSize(const Size& size) override;
    Node* getBallRenderer() const;

protected:
    void onPressStateChanged() override;
    void onTouchAt(const Vec2& world) override;

private:
    void layoutParts();
    void percentFromTouch(const Vec2& world);

    std::shared_ptr<Node> bar_;
    std::shared_ptr<LoadingBar> progress_;
    std::shared_ptr<Node> ball_, ballPressed_, ballDisabled_;
    PercentCallback onPercent_;
    int percent_ = 0;
    bool adapt_ = true;
};

} // namespace platform
