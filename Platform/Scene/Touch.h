#pragma once
// One touch (the desktop's mouse is the single touch): where it is, where it was at the
// previous event and where it began, in world points (design points, y up).
#include "Platform/Scene/Vec2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    const Vec2& getLocation() const { return location; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    const Vec2& getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

} // namespace platform
