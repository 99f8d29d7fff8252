#include "Platform/Armature/ArmatureParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {

using Value = rapidjson::Value;

constexpr int kMaxFrames = 1000000;

// Thrown inside this file only, turned into the error text by the two entry points.
struct FormatError {
    std::string what;
};

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw FormatError{where + ": " + what};
}

const Value* member(const Value& object, const char* name)
{
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string text(const Value& object, const char* name, const std::string& where, bool required,
                 const std::string& fallback = "")
{
    const Value* v = member(object, name);
    if (!v) {
        if (required)
            fail(where, std::string("\"") + name + "\" is missing");
        return fallback;
    }
    if (!v->IsString())
        fail(where, std::string("\"") + name + "\" must be a string");
    return std::string(v->GetString(), v->GetStringLength());
}

float number(const Value& object, const char* name, const std::string& where, float fallback)
{
    const Value* v = member(object, name);
    if (!v)
        return fallback;
    if (!v->IsNumber() || !std::isfinite(v->GetDouble()) || std::fabs(v->GetDouble()) > 1e9)
        fail(where, std::string("\"") + name + "\" must be a finite number");
    return static_cast<float>(v->GetDouble());
}

int integer(const Value& object, const char* name, const std::string& where, int fallback, int low, int high)
{
    const Value* v = member(object, name);
    if (!v)
        return fallback;
    if (!v->IsInt())
        fail(where, std::string("\"") + name + "\" must be an integer");
    const int i = v->GetInt();
    if (i < low || i > high)
        fail(where, std::string("\"") + name + "\" is out of range");
    return i;
}

const Value& array(const Value& object, const char* name, const std::string& where, bool required)
{
    static const Value empty(rapidjson::kArrayType);
    const Value* v = member(object, name);
    if (!v) {
        if (required)
            fail(where, std::string("\"") + name + "\" is missing");
        return empty;
    }
    if (!v->IsArray())
        fail(where, std::string("\"") + name + "\" must be an array");
    return *v;
}

void requireObject(const Value& v, const std::string& where)
{
    if (!v.IsObject())
        fail(where, "must be an object");
}

BonePose readPose(const Value& v, const std::string& where, const BonePose& base)
{
    BonePose p;
    p.x = number(v, "x", where, base.x);
    p.y = number(v, "y", where, base.y);
    p.scaleX = number(v, "scaleX", where, base.scaleX);
    p.scaleY = number(v, "scaleY", where, base.scaleY);
    p.rotation = number(v, "rotation", where, base.rotation);
    p.opacity = number(v, "opacity", where, base.opacity);
    if (p.opacity < 0.0f || p.opacity > 255.0f)
        fail(where, "\"opacity\" must be from 0 to 255");
    return p;
}

Tween readTween(const Value& v, const std::string& where)
{
    const std::string t = text(v, "tween", where, false, "linear");
    if (t == "linear")
        return Tween::Linear;
    if (t == "step")
        return Tween::Step;
    if (t == "easeIn")
        return Tween::EaseIn;
    if (t == "easeOut")
        return Tween::EaseOut;
    if (t == "easeInOut")
        return Tween::EaseInOut;
    fail(where, "unknown tween \"" + t + "\"");
}

int boneIndex(const ArmatureData& armature, const std::string& name)
{
    for (size_t i = 0; i < armature.bones.size(); ++i)
        if (armature.bones[i].name == name)
            return static_cast<int>(i);
    return -1;
}

AnimationData readAnimation(const Value& v, const ArmatureData& armature, float defaultRate,
                            const std::string& where)
{
    requireObject(v, where);
    AnimationData a;
    a.name = text(v, "name", where, true);
    if (a.name.empty())
        fail(where, "\"name\" is empty");
    const std::string at = where + " \"" + a.name + "\"";
    a.frameRate = number(v, "frameRate", at, defaultRate);
    if (!(a.frameRate > 0.0f) || a.frameRate > 1000.0f)
        fail(at, "\"frameRate\" must be above 0 and at most 1000");
    a.frameCount = integer(v, "frameCount", at, 0, 0, kMaxFrames);
    a.playTimes = integer(v, "playTimes", at, 1, 0, kMaxFrames);

    std::set<int> bonesSeen;
    const Value& timelines = array(v, "timelines", at, false);
    for (rapidjson::SizeType i = 0; i < timelines.Size(); ++i) {
        const std::string tw = at + " timeline " + std::to_string(i);
        requireObject(timelines[i], tw);
        BoneTimeline t;
        t.bone = boneIndex(armature, text(timelines[i], "bone", tw, true));
        if (t.bone < 0)
            fail(tw, "names no bone of the armature");
        if (!bonesSeen.insert(t.bone).second)
            fail(tw, "a second timeline for the same bone");
        const BonePose& rest = armature.bones[static_cast<size_t>(t.bone)].rest;
        const Value& frames = array(timelines[i], "frames", tw, true);
        if (frames.Empty())
            fail(tw, "has no key frames");
        for (rapidjson::SizeType k = 0; k < frames.Size(); ++k) {
            const std::string kw = tw + " key frame " + std::to_string(k);
            requireObject(frames[k], kw);
            KeyFrame key;
            key.frame = integer(frames[k], "frame", kw, 0, 0, a.frameCount);
            key.pose = readPose(frames[k], kw, rest);
            key.tween = readTween(frames[k], kw);
            t.frames.push_back(key);
        }
        std::stable_sort(t.frames.begin(), t.frames.end(),
                         [](const KeyFrame& l, const KeyFrame& r) { return l.frame < r.frame; });
        a.timelines.push_back(std::move(t));
    }

    const Value& events = array(v, "events", at, false);
    for (rapidjson::SizeType i = 0; i < events.Size(); ++i) {
        const std::string ew = at + " event " + std::to_string(i);
        requireObject(events[i], ew);
        FrameEventData e;
        e.frame = integer(events[i], "frame", ew, 0, 0, a.frameCount);
        e.name = text(events[i], "name", ew, true);
        a.events.push_back(std::move(e));
    }
    std::stable_sort(a.events.begin(), a.events.end(),
                     [](const FrameEventData& l, const FrameEventData& r) { return l.frame < r.frame; });
    return a;
}

ArmatureData readArmature(const Value& v, float defaultRate, const std::string& where)
{
    requireObject(v, where);
    ArmatureData armature;
    armature.name = text(v, "name", where, true);
    if (armature.name.empty())
        fail(where, "\"name\" is empty");
    const std::string at = where + " \"" + armature.name + "\"";
    const Value& bones = array(v, "bones", at, false);
    for (rapidjson::SizeType i = 0; i < bones.Size(); ++i) {
        const std::string bw = at + " bone " + std::to_string(i);
        requireObject(bones[i], bw);
        BoneData bone;
        bone.name = text(bones[i], "name", bw, true);
        if (bone.name.empty() || boneIndex(armature, bone.name) >= 0)
            fail(bw, "needs a name of its own");
        const std::string parent = text(bones[i], "parent", bw, false);
        if (!parent.empty()) {
            bone.parent = boneIndex(armature, parent);
            if (bone.parent < 0)
                fail(bw, "the parent must be a bone listed before it");
        }
        bone.image = text(bones[i], "image", bw, false);
        bone.rest = readPose(bones[i], bw, BonePose{});
        armature.bones.push_back(std::move(bone));
    }
    const Value& animations = array(v, "animations", at, false);
    for (rapidjson::SizeType i = 0; i < animations.Size(); ++i) {
        AnimationData a = readAnimation(animations[i], armature, defaultRate, at + " animation " + std::to_string(i));
        if (armature.findAnimation(a.name))
            fail(at, "two animations named \"" + a.name + "\"");
        armature.animations.push_back(std::move(a));
    }
    return armature;
}

bool parseDocument(const std::string& json, rapidjson::Document& doc, std::string& error)
{
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        error = "not JSON (" + std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    if (!doc.IsObject()) {
        error = "the file must hold one object";
        return false;
    }
    return true;
}

} // namespace

std::optional<SkeletonData> ArmatureParser::parseSkeleton(const std::string& json, std::string& error)
{
    rapidjson::Document doc;
    if (!parseDocument(json, doc, error))
        return std::nullopt;
    try {
        SkeletonData skeleton;
        skeleton.name = text(doc, "name", "skeleton", false);
        const float rate = number(doc, "frameRate", "skeleton", 24.0f);
        if (!(rate > 0.0f) || rate > 1000.0f)
            fail("skeleton", "\"frameRate\" must be above 0 and at most 1000");
        const Value& armatures = array(doc, "armatures", "skeleton", true);
        if (armatures.Empty())
            fail("skeleton", "has no armature");
        for (rapidjson::SizeType i = 0; i < armatures.Size(); ++i) {
            ArmatureData a = readArmature(armatures[i], rate, "armature " + std::to_string(i));
            for (const ArmatureData& other : skeleton.armatures)
                if (other.name == a.name)
                    fail("skeleton", "two armatures named \"" + a.name + "\"");
            skeleton.armatures.push_back(std::move(a));
        }
        return skeleton;
    } catch (const FormatError& e) {
        error = e.what;
        return std::nullopt;
    }
}

std::optional<TextureAtlasData> ArmatureParser::parseAtlas(const std::string& json, const std::string& folder,
                                                           std::string& error)
{
    rapidjson::Document doc;
    if (!parseDocument(json, doc, error))
        return std::nullopt;
    try {
        TextureAtlasData atlas;
        atlas.name = text(doc, "name", "atlas", false);
        const std::string image = text(doc, "image", "atlas", true);
        if (image.empty())
            fail("atlas", "\"image\" is empty");
        atlas.imagePath = folder + image;
        atlas.width = integer(doc, "width", "atlas", 0, 0, 1 << 16);
        atlas.height = integer(doc, "height", "atlas", 0, 0, 1 << 16);
        const Value& regions = array(doc, "regions", "atlas", true);
        for (rapidjson::SizeType i = 0; i < regions.Size(); ++i) {
            const std::string rw = "atlas region " + std::to_string(i);
            requireObject(regions[i], rw);
            AtlasRegion r;
            r.name = text(regions[i], "name", rw, true);
            if (r.name.empty() || atlas.findRegion(r.name))
                fail(rw, "needs a name of its own");
            r.x = integer(regions[i], "x", rw, 0, 0, 1 << 16);
            r.y = integer(regions[i], "y", rw, 0, 0, 1 << 16);
            r.width = integer(regions[i], "width", rw, 0, 1, 1 << 16);
            r.height = integer(regions[i], "height", rw, 0, 1, 1 << 16);
            if (r.width == 0 || r.height == 0)
                fail(rw, "\"width\" and \"height\" are needed");
            if ((atlas.width > 0 && r.x + r.width > atlas.width) || (atlas.height > 0 && r.y + r.height > atlas.height))
                fail(rw, "lies outside the atlas");
            r.pivotX = number(regions[i], "pivotX", rw, 0.5f);
            r.pivotY = number(regions[i], "pivotY", rw, 0.5f);
            atlas.regions.push_back(std::move(r));
        }
        return atlas;
    } catch (const FormatError& e) {
        error = e.what;
        return std::nullopt;
    }
}

} // namespace platform
