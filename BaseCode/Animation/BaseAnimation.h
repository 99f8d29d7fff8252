#pragma once
// A node that plays one bone-animation effect. Its armature display is its child (tag
// 100). When an animation completes all its plays, the end callback runs and then the
// node removes itself from its parent; an animation played for ever (count 0) never
// completes and stays until its parent removes it. Every operation does nothing on a
// node built without display (unknown effect) or for an animation name the effect lacks.
//
// Play counts: 0 for ever, -1 the count stored with the animation, n > 0 n times.
#include "Platform/Scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class ArmatureDisplay;
}

class BaseAnimation : public platform::Node {
public:
    static constexpr int kDisplayTag = 100;
    static constexpr int kFogOpacity = 150;

    static std::shared_ptr<BaseAnimation> create(const std::string& armatureName);

    void play(const std::string& animation, int playCount = -1);
    void gotoAndPlayByTime(const std::string& animation, float seconds, int playCount = -1);
    void gotoAndPlayByFrame(const std::string& animation, int frame, int playCount = -1);
    void gotoAndPlayByProgress(const std::string& animation, float progress, int playCount = -1);
    void stop(const std::string& animation);
    void gotoAndStopByTime(const std::string& animation, float seconds);
    void gotoAndStopByFrame(const std::string& animation, int frame);
    void gotoAndStopByProgress(const std::string& animation, float progress);
    bool isPlaying() const;
    bool isComplete() const;

    // Replaces the end callback.
    void setCallBack(std::function<void()> onEnd);
    // The fog (a ModalLayer of opacity 150) behind the effect, covering the window when
    // the effect is centred on it and taking the touches meant for what lies under it;
    // it goes with the effect.
    void showFog();

    // Null when the effect has no display.
    platform::ArmatureDisplay* getDisplay() const { return display_; }

private:
    void onComplete();

    platform::ArmatureDisplay* display_ = nullptr;
    std::function<void()> onEnd_;
};
