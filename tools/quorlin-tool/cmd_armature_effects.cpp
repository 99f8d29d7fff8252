// quorlin-tool armature-effects [--out DIR]: draws and writes the game's bone-animation
// effects (skeleton, texture atlas and atlas picture of each, in the armature format of
// docs/armature-format.md) under DIR, by default Resources/Quorlin/armature. Each effect
// is a glow, a ring and one text picture per animation; an animation pops its text in
// over the glow and fades out (one-shot effects) or pulses for ever (looped effects).
#include "tools/quorlin-tool/ToolCommand.h"

#include "Platform/Scene/SoftwareCanvas.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Label.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace platform;

namespace {

struct TextAnimation {
    const char* name;
    const char* text;
};

struct Effect {
    const char* folder;
    const char* file;            // skeleton and atlas names: file + "_ske.json" / "_tex.json"
    bool looped;                 // pulses for ever (stored play count 0) or plays once
    Color3B color;               // of the texts and the glow
    std::vector<TextAnimation> animations;
};

const std::vector<Effect>& effects()
{
    static const std::vector<Effect> list = {
        {"LogoStudio", "Logo33", false, {255, 214, 120}, {{"1", "QUORLIN"}}},
        {"Logo", "logo", true, {255, 200, 90}, {{"logo", "QUORLIN"}}},
        {"lobbyBtn", "BT_Cotuong", true, {255, 236, 180},
         {{"cotuong", "CỜ TƯỚNG"}, {"cotuon_e", "XIANGQI"}, {"cothe", "CỜ THẾ"}, {"cothe_e", "PUZZLES"},
          {"coup", "CỜ ÚP"}, {"coup_e", "DARK CHESS"}, {"batdau", "BẮT ĐẦU"}}},
        {"Batdau", "Batdau", false, {255, 220, 110}, {{"batdau", "BẮT ĐẦU"}, {"batdau_e", "START"}}},
        {"Chieutuong", "Chieutuong1", false, {255, 90, 60}, {{"chieutuong", "CHIẾU TƯỚNG"}, {"chieutuong_e", "CHECK"}}},
        {"ChuyenTurn", "chuyen_turn", false, {150, 220, 255}, {{"chuyen_turn", "ĐỔI LƯỢT"}, {"chuyen_turn_e", "TURN"}}},
        {"Hoa", "Hoa", false, {200, 220, 255}, {{"hoa", "HÒA"}, {"hoa_e", "DRAW"}}},
        {"Thang", "Thang", false, {255, 215, 80}, {{"Thang", "THẮNG"}, {"Thang_e", "YOU WIN"}}},
        {"Thua", "Lose", false, {190, 190, 200}, {{"thua", "THUA"}, {"thua_e", "YOU LOSE"}}},
    };
    return list;
}

struct Picture {
    std::string name;
    Image image;
    int x = 0, y = 0; // place in the atlas
};

// Straight alpha from the canvas's premultiplied pixels.
Image unpremultiplied(const Canvas& canvas)
{
    std::vector<uint8_t> px(canvas.pixels(), canvas.pixels() + size_t(canvas.width()) * canvas.height() * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i + 3] > 0 && px[i + 3] < 255)
            for (int c = 0; c < 3; ++c)
                px[i + c] = uint8_t(std::min(255, px[i + c] * 255 / px[i + 3]));
    return Image(canvas.width(), canvas.height(), std::move(px));
}

std::optional<Image> textPicture(const std::string& text, Color3B color)
{
    auto label = Label::create(text, 64);
    if (!label)
        return std::nullopt;
    label->setTextColor({color.r, color.g, color.b, 255});
    label->enableOutline({50, 20, 0, 255}, 4);
    const Size size = label->getContentSize();
    const int w = int(std::ceil(size.width)) + 8, h = int(std::ceil(size.height)) + 8;
    SoftwareCanvas canvas(w, h);
    canvas.clear({0, 0, 0, 0});
    canvas.setViewTransform({1.f, 0.f, 0.f, -1.f, 0.f, float(h)});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(w * 0.5f, h * 0.5f);
    label->visit(canvas, Transform::identity(), {255, 255, 255, 255});
    return unpremultiplied(canvas);
}

// A soft disc (glow) or a thin ring, in the effect's colour.
Image roundPicture(int size, Color3B color, bool ring)
{
    std::vector<uint8_t> px(size_t(size) * size * 4, 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = ring ? std::clamp(1.f - std::fabs(d - 0.85f) / 0.08f, 0.f, 1.f)
                           : std::clamp(1.f - d, 0.f, 1.f) * std::clamp(1.f - d, 0.f, 1.f);
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = uint8_t(255.f * a * (ring ? 0.9f : 0.75f));
        }
    return Image(size, size, std::move(px));
}

// Shelf packing, 2 pixels apart; returns the atlas size.
Size pack(std::vector<Picture>& pictures)
{
    const int maxWidth = 1024;
    std::vector<Picture*> order;
    for (Picture& p : pictures)
        order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const Picture* a, const Picture* b) { return a->image.height() > b->image.height(); });
    int x = 0, y = 0, shelf = 0, width = 0;
    for (Picture* p : order) {
        if (x > 0 && x + p->image.width() > maxWidth) {
            y += shelf + 2;
            x = 0;
            shelf = 0;
        }
        p->x = x;
        p->y = y;
        x += p->image.width() + 2;
        shelf = std::max(shelf, p->image.height());
        width = std::max(width, x);
    }
    return {float(width), float(y + shelf)};
}

Image compose(const std::vector<Picture>& pictures, Size size)
{
    const int w = int(size.width), h = int(size.height);
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    for (const Picture& p : pictures)
        for (int row = 0; row < p.image.height(); ++row)
            std::copy_n(p.image.pixel(0, row), size_t(p.image.width()) * 4, &px[(size_t(p.y + row) * w + p.x) * 4]);
    return Image(w, h, std::move(px));
}

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void key(Writer& w, const char* k, double v)
{
    w.Key(k);
    if (v == std::floor(v))
        w.Int(int(v));
    else
        w.Double(v);
}

struct Key {
    int frame;
    float scale;
    float opacity;
    float rotation;
    const char* tween;
};

void timeline(Writer& w, const std::string& bone, const std::vector<Key>& keys)
{
    w.StartObject();
    w.Key("bone");
    w.String(bone.c_str());
    w.Key("frames");
    w.StartArray();
    for (const Key& k : keys) {
        w.StartObject();
        key(w, "frame", k.frame);
        key(w, "scaleX", k.scale);
        key(w, "scaleY", k.scale);
        key(w, "opacity", k.opacity);
        key(w, "rotation", k.rotation);
        w.Key("tween");
        w.String(k.tween);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

std::string skeletonJson(const Effect& e)
{
    rapidjson::StringBuffer out;
    Writer w(out);
    w.SetIndent(' ', 2);
    w.StartObject();
    w.Key("name");
    w.String(e.file);
    key(w, "frameRate", 24);
    w.Key("armatures");
    w.StartArray();
    w.StartObject();
    w.Key("name");
    w.String(e.file);
    w.Key("bones");
    w.StartArray();
    auto bone = [&](const std::string& name, const char* image, float opacity) {
        w.StartObject();
        w.Key("name");
        w.String(name.c_str());
        if (image) {
            w.Key("parent");
            w.String("root");
            w.Key("image");
            w.String(image);
        }
        key(w, "opacity", opacity);
        w.EndObject();
    };
    bone("root", nullptr, 255);
    bone("glow", "glow", 0);
    bone("ring", "ring", 0);
    for (const TextAnimation& a : e.animations)
        bone(std::string("text_") + a.name, (std::string("text_") + a.name).c_str(), 0);
    w.EndArray();
    w.Key("animations");
    w.StartArray();
    for (const TextAnimation& a : e.animations) {
        const int frames = e.looped ? 60 : 36;
        w.StartObject();
        w.Key("name");
        w.String(a.name);
        key(w, "frameCount", frames);
        key(w, "playTimes", e.looped ? 0 : 1);
        w.Key("timelines");
        w.StartArray();
        const std::string text = std::string("text_") + a.name;
        if (e.looped) {
            timeline(w, "glow", {{0, 0.9f, 110, 0, "easeInOut"}, {30, 1.15f, 220, 0, "easeInOut"}, {60, 0.9f, 110, 0, "linear"}});
            timeline(w, "ring", {{0, 0.6f, 200, 0, "easeOut"}, {60, 1.4f, 0, 0, "linear"}});
            timeline(w, text, {{0, 1.0f, 255, 0, "easeInOut"}, {30, 1.06f, 255, 0, "easeInOut"}, {60, 1.0f, 255, 0, "linear"}});
        } else {
            timeline(w, "glow", {{0, 0.2f, 0, 0, "easeOut"}, {8, 1.3f, 230, 0, "easeInOut"}, {28, 1.0f, 180, 0, "linear"}, {36, 1.1f, 0, 0, "linear"}});
            timeline(w, "ring", {{0, 0.3f, 255, 0, "easeOut"}, {20, 1.8f, 0, 0, "linear"}});
            timeline(w, text, {{0, 0.2f, 0, 0, "easeOut"}, {8, 1.15f, 255, 0, "easeInOut"}, {12, 1.0f, 255, 0, "linear"}, {28, 1.0f, 255, 0, "linear"}, {36, 1.1f, 0, 0, "linear"}});
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndArray();
    w.EndObject();
    return std::string(out.GetString(), out.GetSize()) + "\n";
}

std::string atlasJson(const Effect& e, const std::vector<Picture>& pictures, Size size)
{
    rapidjson::StringBuffer out;
    Writer w(out);
    w.SetIndent(' ', 2);
    w.StartObject();
    w.Key("name");
    w.String(e.file);
    w.Key("image");
    w.String((std::string(e.file) + "_tex.png").c_str());
    key(w, "width", size.width);
    key(w, "height", size.height);
    w.Key("regions");
    w.StartArray();
    for (const Picture& p : pictures) {
        w.StartObject();
        w.Key("name");
        w.String(p.name.c_str());
        key(w, "x", p.x);
        key(w, "y", p.y);
        key(w, "width", p.image.width());
        key(w, "height", p.image.height());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return std::string(out.GetString(), out.GetSize()) + "\n";
}

bool writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

int runArmatureEffects(const std::vector<std::string>& args)
{
    std::filesystem::path outDir = std::filesystem::path(QUORLIN_DEFAULT_RESOURCE_DIR) / "Quorlin" / "armature";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            outDir = args[++i];
        else
            return tool::usageError("armature-effects: unknown argument " + args[i]);
    }
    for (const Effect& e : effects()) {
        std::vector<Picture> pictures;
        pictures.push_back({"glow", roundPicture(256, e.color, false)});
        pictures.push_back({"ring", roundPicture(256, e.color, true)});
        for (const TextAnimation& a : e.animations) {
            std::optional<Image> text = textPicture(a.text, e.color);
            if (!text) {
                std::cerr << "quorlin-tool: armature-effects: no font to draw the texts with\n";
                return 1;
            }
            pictures.push_back({std::string("text_") + a.name, std::move(*text)});
        }
        const Size size = pack(pictures);
        const std::filesystem::path dir = outDir / e.folder;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string stem = e.file;
        if (ec || !compose(pictures, size).savePng((dir / (stem + "_tex.png")).string()) ||
            !writeText(dir / (stem + "_tex.json"), atlasJson(e, pictures, size)) ||
            !writeText(dir / (stem + "_ske.json"), skeletonJson(e))) {
            std::cerr << "quorlin-tool: armature-effects: cannot write under " << dir.string() << "\n";
            return 1;
        }
        std::printf("%s/%s: %d animations, atlas %dx%d\n", e.folder, e.file, int(e.animations.size()),
                    int(size.width), int(size.height));
    }
    return 0;
}

} // namespace

QUORLIN_TOOL_COMMAND("armature-effects", "armature-effects [--out DIR]  draw and write the bone-animation effects",
                     runArmatureEffects)
