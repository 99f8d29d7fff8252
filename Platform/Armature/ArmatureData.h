#pragma once
// The data of bone animations, as read from a skeleton file (see docs/armature-format.md):
// a skeleton holds named armatures; an armature holds bones (each optionally showing one
// image of a texture atlas) and named animations; an animation moves the bones by key
// frames at a frame rate, over a number of frames, a stored number of times.
#include <string>
#include <vector>

namespace platform {

// A bone's local transform: position in its parent bone, scale, rotation in degrees
// (clockwise) and opacity (0-255).
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    float opacity = 255.0f;
};

// How a key frame's values move towards the next key frame.
enum class Tween { Linear, Step, EaseIn, EaseOut, EaseInOut };

struct KeyFrame {
    int frame = 0;
    BonePose pose;
    Tween tween = Tween::Linear;
};

struct BoneTimeline {
    int bone = 0;                 // index into ArmatureData::bones
    std::vector<KeyFrame> frames; // sorted by frame, at least one
};

struct FrameEventData {
    int frame = 0;
    std::string name;
};

struct AnimationData {
    std::string name;
    float frameRate = 24.0f; // frames a second, above 0
    int frameCount = 0;      // length in frames (0: a single pose)
    int playTimes = 1;       // stored count: 0 for ever, n > 0 n times
    std::vector<BoneTimeline> timelines;
    std::vector<FrameEventData> events; // sorted by frame

    float duration() const { return static_cast<float>(frameCount) / frameRate; }
};

struct BoneData {
    std::string name;
    int parent = -1;   // index of the parent bone (always earlier), -1 for none
    std::string image; // atlas region shown by the bone, "" for none
    BonePose rest;     // pose when no timeline moves the bone
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<AnimationData> animations;

    const AnimationData* findAnimation(const std::string& animation) const {
        for (const AnimationData& a : animations)
            if (a.name == animation) return &a;
        return nullptr;
    }
};

struct SkeletonData {
    std::string name;
    std::vector<ArmatureData> armatures; // in file order
};

// One picture of an atlas: a rectangle of the atlas image, drawn with its pivot
// (a fraction of its size) at the bone's origin.
struct AtlasRegion {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

struct TextureAtlasData {
    std::string name;
    std::string imagePath; // resource name of the atlas picture
    int width = 0;
    int height = 0;
    std::vector<AtlasRegion> regions;

    const AtlasRegion* findRegion(const std::string& region) const {
        for (const AtlasRegion& r : regions)
            if (r.name == region) return &r;
        return nullptr;
    }
};

} // namespace platform
