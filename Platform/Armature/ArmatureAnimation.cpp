/*
 * Moves a play head through one animation's frames and samples every bone's timeline at it. The
 * goto methods convert their position to frames and meet in start, which resets the play state and
 * poses at once but leaves the Start event to the next advanceTime. That method gathers events
 * while it crosses frames and play ends, refreshes the poses, and only then calls the listener.
 * Only start sets playing_, so a stopped animation needs a new play or goto call to move again.
 */
#include "Platform/Armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Whole plays one step runs through one by one; beyond that the rest of the whole plays
// of the step are skipped (a huge step after a stall must not stall again).
constexpr int kMaxLoopsPerStep = 64;

// Step holds the earlier key's pose until the next key is reached. EaseInOut joins two parabolas
// at 0.5: p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
double ease(Tween tween, double p) {
    switch (tween) {
    case Tween::Linear:
        return p;
    case Tween::Step:
        return 0.0;
    case Tween::EaseIn:
        return p * p;
    case Tween::EaseOut:
        return 1.0 - (1.0 - p) * (1.0 - p);
    case Tween::EaseInOut:
        return p < 0.5 ? 2.0 * p * p : 1.0 - 2.0 * (1.0 - p) * (1.0 - p);
    }
    return p;
}

float mix(float a, float b, double p) {
    return static_cast<float>(a + (b - a) * p);
}

// std::clamp would let a NaN through, and the play head would then stay NaN.
double finiteOr0(double v) {
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

// Needs the keys sorted by frame, as the search is binary. Frames outside the keys hold the first
// or last pose.
BonePose sampleTimeline(const BoneTimeline& timeline, double frame) {
    const std::vector<KeyFrame>& keys = timeline.frames;
    if (keys.empty()) return BonePose{};
    if (frame <= keys.front().frame) return keys.front().pose;
    if (frame >= keys.back().frame) return keys.back().pose;
    // The early returns ensure a key on either side. b lies strictly after frame and a does not,
    // so the divisor is above zero even with duplicate frames.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const KeyFrame& k) { return f < k.frame; });
    const KeyFrame& a = *(next - 1);
    const KeyFrame& b = *next;
    // The tween belongs to the earlier key: halfway with EaseIn, p is 0.25, so x from 0 to 100
    // gives 25.
    const double p = ease(a.tween, (frame - a.frame) / (b.frame - a.frame));
    BonePose pose;
    pose.x = mix(a.pose.x, b.pose.x, p);
    pose.y = mix(a.pose.y, b.pose.y, p);
    pose.scaleX = mix(a.pose.scaleX, b.pose.scaleX, p);
    pose.scaleY = mix(a.pose.scaleY, b.pose.scaleY, p);
    // Rotation is blended as a plain number: 350 to 10 passes through 180, not through 360.
    pose.rotation = mix(a.pose.rotation, b.pose.rotation, p);
    pose.opacity = mix(a.pose.opacity, b.pose.opacity, p);
    return pose;
}

ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const SkeletonData> skeleton,
                                     const ArmatureData& armature)
    : skeleton_(std::move(skeleton)), armature_(armature) {
    // With no animation current yet, this fills in the rest poses.
    updatePoses();
}

bool ArmatureAnimation::hasAnimation(const std::string& name) const {
    return armature_.findAnimation(name) != nullptr;
}

const std::string& ArmatureAnimation::currentAnimation() const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return current_ ? current_->name : none;
}

void ArmatureAnimation::start(const AnimationData& animation, double frame, int playTimes, bool play) {
    current_ = &animation;
    // A position past either end is held there: frame 25 of 20 becomes 20.
    frame_ = std::clamp(finiteOr0(frame), 0.0, static_cast<double>(animation.frameCount));
    playTimes_ = playTimes < 0 ? animation.playTimes : playTimes;
    played_ = 0;
    playing_ = play;
    completed_ = false;
    startPending_ = play;
    updatePoses();
}

bool ArmatureAnimation::play(const std::string& name, int playTimes) {
    return gotoAndPlayByFrame(name, 0, playTimes);
}

bool ArmatureAnimation::gotoAndPlayByTime(const std::string& name, float seconds, int playTimes) {
    const AnimationData* a = armature_.findAnimation(name);
    if (!a) return false;
    // Half a second at a frame rate of 24 is frame 12.
    start(*a, finiteOr0(seconds) * a->frameRate, playTimes, true);
    return true;
}

bool ArmatureAnimation::gotoAndPlayByFrame(const std::string& name, int frame, int playTimes) {
    const AnimationData* a = armature_.findAnimation(name);
    if (!a) return false;
    start(*a, frame, playTimes, true);
    return true;
}

bool ArmatureAnimation::gotoAndPlayByProgress(const std::string& name, float progress, int playTimes) {
    const AnimationData* a = armature_.findAnimation(name);
    if (!a) return false;
    start(*a, finiteOr0(progress) * a->frameCount, playTimes, true);
    return true;
}

bool ArmatureAnimation::gotoAndStopByTime(const std::string& name, float seconds) {
    const AnimationData* a = armature_.findAnimation(name);
    if (!a) return false;
    start(*a, finiteOr0(seconds) * a->frameRate, -1, false);
    return true;
}

bool ArmatureAnimation::gotoAndStopByFrame(const std::string& name, int frame) {
    const AnimationData* a = armature_.findAnimation(name);
    if (!a) return false;
    start(*a, frame, -1, false);
    return true;
}

bool ArmatureAnimation::gotoAndStopByProgress(const std::string& name, float progress) {
    const AnimationData* a = armature_.findAnimation(name);
    if (!a) return false;
    start(*a, finiteOr0(progress) * a->frameCount, -1, false);
    return true;
}

void ArmatureAnimation::stop(const std::string& name) {
    if (current_ && (name.empty() || name == current_->name)) {
        playing_ = false;
        // A start not yet reported is dropped, so no Start event follows.
        startPending_ = false;
    }
}

// The range leaves out its end so that an event on the border of two steps fires once: with steps
// 0 to 5 and 5 to 10, frame 5 belongs to the second. The end of a play is inclusive, as no later
// step covers it. current_ must be set.
void ArmatureAnimation::collectFrameEvents(double from, double to, bool inclusive,
                                           std::vector<ArmatureEvent>& out) const {
    for (const FrameEventData& e : current_->events) {
        const double f = e.frame;
        if (f >= from && (f < to || (inclusive && f <= to)))
            out.push_back({ArmatureEventType::FrameEvent, current_->name, e.name});
    }
}

void ArmatureAnimation::advanceTime(float seconds) {
    if (!current_ || !playing_) return;
    std::vector<ArmatureEvent> events;
    if (startPending_) {
        events.push_back({ArmatureEventType::Start, current_->name, ""});
        startPending_ = false;
    }
    const double length = current_->frameCount;
    // Negative or non-finite time counts as zero, so the head never runs backwards.
    double remaining = std::max(0.0, finiteOr0(seconds)) * current_->frameRate;
    if (length <= 0.0) {
        // A single pose: each play ends as soon as it starts.
        collectFrameEvents(0.0, 0.0, true, events);
        if (playTimes_ > 0) {
            played_ = playTimes_;
            playing_ = false;
            completed_ = true;
            events.push_back({ArmatureEventType::Complete, current_->name, ""});
        } else {
            playing_ = false; // an endless single pose has nothing more to show
        }
        remaining = 0.0;
    }
    int loops = 0;
    while (remaining > 0.0 && playing_) {
        // With length 10, head 8 and 5 frames to go, events from 8 to 10 fire, then 3 frames carry
        // into the next play.
        const double end = frame_ + remaining;
        if (end < length) {
            collectFrameEvents(frame_, end, false, events);
            frame_ = end;
            break;
        }
        collectFrameEvents(frame_, length, true, events);
        remaining = end - length;
        ++played_;
        if (playTimes_ > 0 && played_ >= playTimes_) {
            // The head rests on the last frame, so the final pose stays visible.
            frame_ = length;
            playing_ = false;
            completed_ = true;
            events.push_back({ArmatureEventType::Complete, current_->name, ""});
            break;
        }
        events.push_back({ArmatureEventType::LoopComplete, current_->name, ""});
        frame_ = 0.0;
        if (++loops >= kMaxLoopsPerStep) {
            // Skip the whole plays left in this step, keeping the last one (which
            // completes a counted animation) to run through normally.
            double whole = std::floor(remaining / length);
            // With 64 of 100 plays done at most 35 are skipped, leaving one. Skipped plays count
            // in played_ but report no events.
            if (playTimes_ > 0) whole = std::min(whole, static_cast<double>(playTimes_ - played_ - 1));
            if (whole > 0) {
                remaining -= whole * length;
                played_ += static_cast<int>(whole);
            }
            loops = 0;
        }
    }
    updatePoses();
    if (events.empty() || !listener_) return;
    Listener listener = listener_; // the listener may replace itself or end this animation
    for (const ArmatureEvent& e : events)
        listener(e);
}

// Begins from the rest poses so that bones without a timeline do not keep a pose from an earlier
// animation. A timeline replaces the whole rest pose, and one with a bone index out of range is
// ignored.
void ArmatureAnimation::updatePoses() {
    poses_.resize(armature_.bones.size());
    for (size_t i = 0; i < armature_.bones.size(); ++i)
        poses_[i] = armature_.bones[i].rest;
    if (!current_) return;
    for (const BoneTimeline& t : current_->timelines)
        if (t.bone >= 0 && static_cast<size_t>(t.bone) < poses_.size())
            poses_[static_cast<size_t>(t.bone)] = sampleTimeline(t, frame_);
}

} // namespace platform
