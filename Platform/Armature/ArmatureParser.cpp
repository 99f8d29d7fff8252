/*
 * Turns JSON text into skeleton and atlas data, checking it on the way. The two public functions
 * parse the document and then read it from the outside in: skeleton, armature, bones, animations,
 * timelines, key frames. A broken rule raises JsonFields::Error from whatever depth it is found
 * at; the public function catches it, copies its message and returns nothing, so partly filled
 * objects are simply dropped. Order matters within an armature, as parents and timelines are
 * resolved against the bones read so far.
 */
#include "Platform/Armature/ArmatureParser.h"

#include "Platform/Json/JsonFields.h"

#include <algorithm>
#include <set>

namespace platform {

namespace {

using Value = rapidjson::Value;

// Upper limit for both an animation's length in frames and its stored play count.
constexpr int kMaxFrames = 1000000;
// 65536. With x and width each held to this, their sum is at most 131072, so the edge checks
// cannot overflow an int.
constexpr int kMaxPixels = 1 << 16;

// Fields the JSON leaves out take their value from `base`: the default pose for a bone's rest, and
// the bone's rest for a key frame.
BonePose readPose(const JsonFields& f, const BonePose& base) {
    BonePose p;
    p.x = f.number("x", base.x);
    p.y = f.number("y", base.y);
    p.scaleX = f.number("scaleX", base.scaleX);
    p.scaleY = f.number("scaleY", base.scaleY);
    p.rotation = f.number("rotation", base.rotation);
    p.opacity = f.number("opacity", base.opacity);
    if (p.opacity < 0.0f || p.opacity > 255.0f)
        JsonFields::fail(f.where(), "\"opacity\" must be from 0 to 255");
    return p;
}

Tween readTween(const JsonFields& f) {
    const std::string t = f.text("tween", "linear");
    if (t == "linear") return Tween::Linear;
    if (t == "step") return Tween::Step;
    if (t == "easeIn") return Tween::EaseIn;
    if (t == "easeOut") return Tween::EaseOut;
    if (t == "easeInOut") return Tween::EaseInOut;
    // Raises an error, so an unknown word never falls back to linear.
    JsonFields::fail(f.where(), "unknown tween \"" + t + "\"");
}

float readFrameRate(const JsonFields& f, float fallback) {
    const float rate = f.number("frameRate", fallback);
    // Written as a negation so that NaN is refused too. The rate must not be 0 because
    // AnimationData::duration divides by it.
    if (!(rate > 0.0f) || rate > 1000.0f)
        JsonFields::fail(f.where(), "\"frameRate\" must be above 0 and at most 1000");
    return rate;
}

// Searches the bones added so far and gives -1 for no match. Callers use that both to find a bone
// and to prove that a name is still free.
int boneIndex(const ArmatureData& armature, const std::string& name) {
    for (size_t i = 0; i < armature.bones.size(); ++i)
        if (armature.bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Needs the armature's full bone list, because the bone's name is turned into an index here.
BoneTimeline readTimeline(const JsonFields& f, const ArmatureData& armature, int frameCount) {
    BoneTimeline t;
    t.bone = boneIndex(armature, f.requiredText("bone"));
    if (t.bone < 0) JsonFields::fail(f.where(), "names no bone of the armature");
    // Key frame values replace the rest pose and are not added to it. With a rest x of 10, a key
    // frame without x gets 10, and one with x 5 gets 5, not 15.
    const BonePose& rest = armature.bones[static_cast<size_t>(t.bone)].rest;
    const Value& frames = f.requiredArray("frames");
    if (frames.Empty()) JsonFields::fail(f.where(), "has no key frames");
    for (rapidjson::SizeType k = 0; k < frames.Size(); ++k) {
        const JsonFields key(frames[k], f.where() + " key frame " + std::to_string(k));
        KeyFrame frame;
        // The last frame is included: a frameCount of 24 allows 0 to 24, and a frameCount of 0
        // allows frame 0 alone.
        frame.frame = key.integer("frame", 0, 0, frameCount);
        frame.pose = readPose(key, rest);
        frame.tween = readTween(key);
        t.frames.push_back(frame);
    }
    // The file may list key frames in any order, while BoneTimeline promises them sorted. The
    // stable sort keeps file order for key frames that share a frame.
    std::stable_sort(t.frames.begin(), t.frames.end(),
                     [](const KeyFrame& l, const KeyFrame& r) { return l.frame < r.frame; });
    return t;
}

AnimationData readAnimation(const Value& v, const ArmatureData& armature, float defaultRate,
                            const std::string& where) {
    // The name is read through a first reader so that the second can carry it: later messages then
    // start with something like: armature 0 "hero" animation 1 "walk".
    const JsonFields probe(v, where);
    AnimationData a;
    a.name = probe.requiredText("name");
    const JsonFields f(v, where + " \"" + a.name + "\"");
    a.frameRate = readFrameRate(f, defaultRate);
    a.frameCount = f.integer("frameCount", 0, 0, kMaxFrames);
    // A missing count means one play, and 0 is let through because it stands for endless play.
    a.playTimes = f.integer("playTimes", 1, 0, kMaxFrames);

    std::set<int> bonesSeen;
    if (const Value* timelines = f.array("timelines"))
        for (rapidjson::SizeType i = 0; i < timelines->Size(); ++i) {
            const JsonFields t((*timelines)[i], f.where() + " timeline " + std::to_string(i));
            BoneTimeline timeline = readTimeline(t, armature, a.frameCount);
            // insert reports false when the bone is already in the set, so each bone has at most
            // one timeline per animation.
            if (!bonesSeen.insert(timeline.bone).second)
                JsonFields::fail(t.where(), "a second timeline for the same bone");
            a.timelines.push_back(std::move(timeline));
        }
    if (const Value* events = f.array("events"))
        for (rapidjson::SizeType i = 0; i < events->Size(); ++i) {
            const JsonFields e((*events)[i], f.where() + " event " + std::to_string(i));
            FrameEventData event;
            event.frame = e.integer("frame", 0, 0, a.frameCount);
            event.name = e.requiredText("name");
            a.events.push_back(std::move(event));
        }
    // Events on the same frame keep the order they have in the file.
    std::stable_sort(a.events.begin(), a.events.end(),
                     [](const FrameEventData& l, const FrameEventData& r) { return l.frame < r.frame; });
    return a;
}

// Bones are read before animations, wherever the two stand in the JSON, because timelines refer to
// bones by name.
ArmatureData readArmature(const Value& v, float defaultRate, const std::string& where) {
    const JsonFields probe(v, where);
    ArmatureData armature;
    armature.name = probe.requiredText("name");
    const JsonFields f(v, where + " \"" + armature.name + "\"");
    if (const Value* bones = f.array("bones"))
        for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
            const JsonFields b((*bones)[i], f.where() + " bone " + std::to_string(i));
            BoneData bone;
            bone.name = b.text("name");
            // The bone itself is not in the list yet, so a match here is a true duplicate. Unique
            // names keep parent and timeline lookups unambiguous.
            if (bone.name.empty() || boneIndex(armature, bone.name) >= 0)
                JsonFields::fail(b.where(), "needs a name of its own");
            const std::string parent = b.text("parent");
            if (!parent.empty()) {
                // As only earlier bones can be found, a bone can't name itself or a later one.
                // That rules out cycles and lets the display create parent nodes first.
                bone.parent = boneIndex(armature, parent);
                if (bone.parent < 0)
                    JsonFields::fail(b.where(), "the parent must be a bone listed before it");
            }
            bone.image = b.text("image");
            bone.rest = readPose(b, BonePose{});
            armature.bones.push_back(std::move(bone));
        }
    if (const Value* animations = f.array("animations"))
        for (rapidjson::SizeType i = 0; i < animations->Size(); ++i) {
            AnimationData a = readAnimation((*animations)[i], armature, defaultRate,
                                            f.where() + " animation " + std::to_string(i));
            // The check runs before the animation is added, so it can't find itself; findAnimation
            // returns the first match, and a duplicate would never be reached.
            if (armature.findAnimation(a.name))
                JsonFields::fail(f.where(), "two animations named \"" + a.name + "\"");
            armature.animations.push_back(std::move(a));
        }
    return armature;
}

} // namespace

// Text that does not parse as an object is turned away before any field is read, with the message
// already set by parseObject.
std::optional<SkeletonData> ArmatureParser::parseSkeleton(const std::string& json, std::string& error) {
    rapidjson::Document doc;
    if (!JsonFields::parseObject(json, doc, error)) return std::nullopt;
    try {
        const JsonFields f(doc, "skeleton");
        SkeletonData skeleton;
        skeleton.name = f.text("name");
        // Rates are inherited: an animation without its own takes the skeleton's, and a skeleton
        // without one takes 24. With 30 here and nothing in the animation, 48 frames last 1.6
        // seconds.
        const float rate = readFrameRate(f, 24.0f);
        const Value& armatures = f.requiredArray("armatures");
        if (armatures.Empty()) JsonFields::fail(f.where(), "has no armature");
        for (rapidjson::SizeType i = 0; i < armatures.Size(); ++i) {
            ArmatureData a = readArmature(armatures[i], rate, "armature " + std::to_string(i));
            // Armatures are looked up by name, so names must differ within a skeleton. Two
            // separate files may still share one.
            for (const ArmatureData& other : skeleton.armatures)
                if (other.name == a.name)
                    JsonFields::fail(f.where(), "two armatures named \"" + a.name + "\"");
            skeleton.armatures.push_back(std::move(a));
        }
        return skeleton;
    } catch (const JsonFields::Error& e) {
        error = e.what;
        return std::nullopt;
    }
}

std::optional<TextureAtlasData> ArmatureParser::parseAtlas(const std::string& json, const std::string& folder,
                                                           std::string& error) {
    rapidjson::Document doc;
    if (!JsonFields::parseObject(json, doc, error)) return std::nullopt;
    try {
        const JsonFields f(doc, "atlas");
        TextureAtlasData atlas;
        atlas.name = f.text("name");
        atlas.imagePath = folder + f.requiredText("image");
        // A size left out stays 0, which means unknown and turns off the matching edge check
        // below.
        atlas.width = f.integer("width", 0, 0, kMaxPixels);
        atlas.height = f.integer("height", 0, 0, kMaxPixels);
        const Value& regions = f.requiredArray("regions");
        for (rapidjson::SizeType i = 0; i < regions.Size(); ++i) {
            const JsonFields r(regions[i], "atlas region " + std::to_string(i));
            AtlasRegion region;
            region.name = r.text("name");
            if (region.name.empty() || atlas.findRegion(region.name))
                JsonFields::fail(r.where(), "needs a name of its own");
            region.x = r.integer("x", 0, 0, kMaxPixels);
            region.y = r.integer("y", 0, 0, kMaxPixels);
            // Asked for explicitly because the reads below have a default of 1, which would
            // quietly turn a missing size into a one-pixel picture.
            if (!r.has("width") || !r.has("height"))
                JsonFields::fail(r.where(), "\"width\" and \"height\" are needed");
            region.width = r.integer("width", 1, 1, kMaxPixels);
            region.height = r.integer("height", 1, 1, kMaxPixels);
            // Touching the edge is allowed: in an atlas 256 wide, x 200 with width 56 ends at 256
            // and passes, while width 57 is refused. Each side is checked on its own, so one known
            // size is enough to check that direction.
            if ((atlas.width > 0 && region.x + region.width > atlas.width) ||
                (atlas.height > 0 && region.y + region.height > atlas.height))
                JsonFields::fail(r.where(), "lies outside the atlas");
            // The pivot has no range check, so it may lie outside the picture.
            region.pivotX = r.number("pivotX", 0.5f);
            region.pivotY = r.number("pivotY", 0.5f);
            atlas.regions.push_back(std::move(region));
        }
        return atlas;
    } catch (const JsonFields::Error& e) {
        error = e.what;
        return std::nullopt;
    }
}

} // namespace platform
