#pragma once
// A container control: groups other controls, optionally over a solid background colour.
#include "Platform/UI/Widget.h"

#include <optional>

namespace platform {

class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create();
    Panel();

    // No colour: nothing is drawn (the default).
    void setBackgroundColor(std::optional<Color4B> color) { background_ = color; }
    const std::optional<Color4B>& getBackgroundColor() const { return background_; }

    void draw(Canvas& canvas, const Transform& world, Color4B displayed) override;

private:
    std::optional<Color4B> background_;
};

} // namespace platform
