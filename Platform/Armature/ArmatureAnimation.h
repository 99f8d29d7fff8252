#pragma once
// The animation state of one armature: which animation plays, where its play head is,
// how many plays are left, the current pose of every bone, and the events to report.
//
// Play counts: 0 plays for ever, -1 (or any negative count) uses the count stored with
// the animation, n > 0 plays n times. The play head runs in frames; a frame event fires
// once each time the head reaches its frame. `advanceTime` moves the head and reports
// the events of that step to the listener, in the order they happened, after the state
// is updated (a listener may start another animation).
#include "Platform/Armature/ArmatureData.h"
#include "Platform/Armature/ArmatureEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ArmatureAnimation {
public:
    using Listener = std::function<void(const ArmatureEvent&)>;

    // `armature` must belong to `skeleton`, which the animation keeps alive.
    ArmatureAnimation(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& armature);

    bool hasAnimation(const std::string& name) const;
    // Each returns false, and changes nothing, when there is no animation of that name.
    bool play(const std::string& name, int playTimes = -1);
    bool gotoAndPlayByTime(const std::string& name, float seconds, int playTimes = -1);
    bool gotoAndPlayByFrame(const std::string& name, int frame, int playTimes = -1);
    bool gotoAndPlayByProgress(const std::string& name, float progress, int playTimes = -1);
    bool gotoAndStopByTime(const std::string& name, float seconds);
    bool gotoAndStopByFrame(const std::string& name, int frame);
    bool gotoAndStopByProgress(const std::string& name, float progress);
    // Stops the animation of that name when it is the current one ("" stops any); the
    // pose stays where it is.
    void stop(const std::string& name = "");

    bool isPlaying() const { return playing_; }
    bool isComplete() const { return completed_; }
    const std::string& currentAnimation() const;
    // The play head, in frames from the start of the current play.
    double currentFrame() const { return frame_; }
    // Completed plays of the current animation.
    int playedTimes() const { return played_; }

    void advanceTime(float seconds);
    void setListener(Listener listener) { listener_ = std::move(listener); }

    const ArmatureData& armature() const { return armature_; }
    // The current local pose of every bone, in bone order.
    const std::vector<BonePose>& poses() const { return poses_; }

private:
    void start(const AnimationData& animation, double frame, int playTimes, bool play);
    void updatePoses();
    void collectFrameEvents(double from, double to, bool inclusive, std::vector<ArmatureEvent>& out) const;

    std::shared_ptr<const SkeletonData> skeleton_;
    const ArmatureData& armature_;
    const AnimationData* current_ = nullptr;
    double frame_ = 0.0;
    int playTimes_ = 0;
    int played_ = 0;
    bool playing_ = false;
    bool completed_ = false;
    bool startPending_ = false;
    std::vector<BonePose> poses_;
    Listener listener_;
};

// The pose of a timeline at a (fractional) frame: the key frames' values, tweened.
BonePose sampleTimeline(const BoneTimeline& timeline, double frame);

} // namespace platform
