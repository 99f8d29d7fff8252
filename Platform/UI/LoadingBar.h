#pragma once
// A progress bar: the left (or right) part of its picture, percent 0 to 100 of its width.
#include "Platform/UI/Widget.h"

namespace platform {

class Sprite;

class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right }; // the side the bar grows from

    static std::shared_ptr<LoadingBar> create();
    // Null when the picture cannot be loaded.
    static std::shared_ptr<LoadingBar> create(const std::string& path, float percent = 0.0f);
    LoadingBar();

    bool loadTexture(const std::string& path);
    // Clamped to 0-100; a value that is not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    void ignoreContentAdaptWithSize(bool ignore);
    void setContentSize(const Size& size) override;
    Sprite* getRenderer() const { return bar_.get(); }

private:
    void layoutBar();

    std::shared_ptr<Sprite> bar_;
    float percent_ = 0.0f;
    Direction direction_ = Direction::Left;
    bool adapt_ = true;
};

} // namespace platform
