/*
 * Builds a tree of widgets from a JSON layout. load reads the file, loadFromString parses it, and
 * build makes one node, applies the fields common to all kinds and then recurses into its
 * children. makeControl picks the maker for the node's kind, which reads the fields special to it.
 * Malformed fields throw and abandon the whole layout, with the error text saying where in the
 * tree it happened, while a picture, font or particle file that cannot be loaded is usually just
 * logged or replaced.
 */
#include "Platform/UI/LayoutLoader.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Json/JsonFields.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/Panel.h"
#include "Platform/UI/ParticleSystem.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextField.h"

#include <cmath>

namespace platform {

namespace {

using Value = rapidjson::Value;
using Reader = JsonFields;

// The root is depth 0, so depth 64 is still accepted and 65 fails. This bounds the recursion in
// build.
constexpr int kMaxDepth = 64;

// Being marked as not returning lets the functions below end in a call to it without a return
// value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    JsonFields::fail(where, what);
}

// A misspelt value is an error rather than a silent default. Callers check that the field is
// present first, since an empty string is refused too.
TextHAlignment hAlign(const std::string& s, const std::string& where) {
    if (s == "left") return TextHAlignment::Left;
    if (s == "center") return TextHAlignment::Center;
    if (s == "right") return TextHAlignment::Right;
    fail(where, "\"hAlign\" must be left, center or right");
}

TextVAlignment vAlign(const std::string& s, const std::string& where) {
    if (s == "top") return TextVAlignment::Top;
    if (s == "center") return TextVAlignment::Center;
    if (s == "bottom") return TextVAlignment::Bottom;
    fail(where, "\"vAlign\" must be top, center or bottom");
}

// Gives a control a size of its own instead of the size of its picture or text.
void setOwnSize(Widget& w, const Size& size) {
    if (auto* image = dynamic_cast<ImageView*>(&w))
        image->ignoreContentAdaptWithSize(false);
    else if (auto* button = dynamic_cast<Button*>(&w))
        button->ignoreContentAdaptWithSize(false);
    else if (auto* bar = dynamic_cast<LoadingBar*>(&w))
        bar->ignoreContentAdaptWithSize(false);
    else if (auto* slider = dynamic_cast<Slider*>(&w))
        slider->ignoreContentAdaptWithSize(false);
    else if (auto* field = dynamic_cast<TextField*>(&w))
        field->ignoreContentAdaptWithSize(false);
    // Must follow the switch above: a Button showing a normal picture, for one, ignores a new size
    // while it still adapts to that picture. Kinds not listed there simply take the size.
    w.setContentSize(size);
}

// Takes the result of a load already tried. A missing picture is logged and the control stays in
// the layout without it.
void loadPicture(bool ok, const std::string& path, const std::string& where) {
    if (!ok) PLOG("%s: picture %s not loaded", where.c_str(), path.c_str());
}

std::shared_ptr<Widget> makeText(const Reader& r) {
    const std::string font = r.text("font");
    const float size = r.number("fontSize", 24.0f);
    // Written as a negated comparison so that a NaN is refused as well. 0 fails, 1000 passes and
    // 1000.5 fails.
    if (!(size > 0.0f) || size > 1000.0f) fail(r.where(), "\"fontSize\" must be above 0 and at most 1000");
    auto text = Text::create(r.text("text"), font, size);
    // An empty font name has already asked for the default font, so only a named font is worth a
    // second try.
    if (!text && !font.empty()) {
        PLOG("%s: font %s not loaded, using the default font", r.where().c_str(), font.c_str());
        text = Text::create(r.text("text"), "", size);
    }
    if (!text) fail(r.where(), "no font to draw the text with");
    if (auto c = r.color("textColor", true)) text->setTextColor(*c);
    // An outline object with no fields of its own still turns the outline on, in opaque black with
    // width 1.
    if (const Value* outline = r.object("outline")) {
        Reader o(*outline, r.where() + " outline");
        text->enableOutline(o.color("color", true).value_or(Color4B{0, 0, 0, 255}),
                            o.integer("width", 1, 0, 64));
    }
    if (r.has("hAlign")) text->setTextHorizontalAlignment(hAlign(r.text("hAlign"), r.where()));
    if (r.has("vAlign")) text->setTextVerticalAlignment(vAlign(r.text("vAlign"), r.where()));
    if (auto area = r.pair("areaSize")) {
        // Zero is allowed in either direction; only negative values are refused.
        if (area->x < 0 || area->y < 0) fail(r.where(), "\"areaSize\" must not be negative");
        text->setTextAreaSize({area->x, area->y});
    }
    return text;
}

std::shared_ptr<Widget> makeButton(const Reader& r) {
    auto button = Button::create();
    // Scale-9 and the insets go in before the pictures, because changing them later would make
    // each loaded picture again.
    button->setScale9Enabled(r.flag("scale9", false));
    if (auto insets = r.rect("capInsets")) button->setCapInsets(*insets);
    const std::string normal = r.text("normal"), pressed = r.text("pressed"), disabled = r.text("disabled");
    if (!normal.empty()) loadPicture(button->loadTextureNormal(normal), normal, r.where());
    if (!pressed.empty()) loadPicture(button->loadTexturePressed(pressed), pressed, r.where());
    if (!disabled.empty()) loadPicture(button->loadTextureDisabled(disabled), disabled, r.where());
    button->setPressedActionEnabled(r.flag("pressedAction", false));
    button->setZoomScale(r.number("zoomScale", 0.1f));
    // The button already has an empty title label, so this object restyles that label and a layout
    // without it leaves the label blank.
    if (const Value* title = r.object("title")) {
        Reader t(*title, r.where() + " title");
        const std::string font = t.text("font");
        // A failed font leaves the label with the font it had, and the rest of the title is still
        // applied.
        if (!font.empty() && !button->setTitleFontName(font))
            PLOG("%s: font %s not loaded, using the default font", t.where().c_str(), font.c_str());
        const float size = t.number("fontSize", 24.0f);
        if (!(size > 0.0f) || size > 1000.0f)
            fail(t.where(), "\"fontSize\" must be above 0 and at most 1000");
        button->setTitleFontSize(size);
        if (auto c = t.color("color", false)) button->setTitleColor(c->rgb());
        button->setTitleText(t.text("text"));
    }
    return button;
}

std::shared_ptr<Widget> makeTextField(const Reader& r) {
    const float size = r.number("fontSize", 24.0f);
    if (!(size > 0.0f) || size > 1000.0f) fail(r.where(), "\"fontSize\" must be above 0 and at most 1000");
    auto field = TextField::create(r.text("placeholder"), r.text("font"), size);
    // The second try uses the default font; the layout fails only when that cannot be loaded
    // either.
    if (!field) field = TextField::create(r.text("placeholder"), "", size);
    if (!field) fail(r.where(), "no font to draw the text with");
    field->setMaxLength(static_cast<size_t>(r.integer("maxLength", 0, 0, 100000)));
    field->setPasswordEnabled(r.flag("password", false));
    if (auto c = r.color("textColor", true)) field->setTextColor(*c);
    // Set after the length limit and the password mode, so the field already has both when the
    // text arrives.
    field->setString(r.text("text"));
    return field;
}

std::shared_ptr<Widget> makeSlider(const Reader& r) {
    auto slider = Slider::create();
    const std::string bar = r.text("bar"), progress = r.text("progress"), ball = r.text("ball");
    if (!bar.empty()) loadPicture(slider->loadBarTexture(bar), bar, r.where());
    if (!progress.empty()) loadPicture(slider->loadProgressBarTexture(progress), progress, r.where());
    // The pressed and disabled ball pictures are read only when a normal ball is named, and a
    // failure is logged under the normal one's path.
    if (!ball.empty())
        loadPicture(slider->loadSlidBallTextures(ball, r.text("ballPressed"), r.text("ballDisabled")), ball,
                    r.where());
    slider->setPercent(r.integer("percent", 0, 0, 100));
    return slider;
}

std::shared_ptr<Widget> makeLoadingBar(const Reader& r) {
    auto bar = LoadingBar::create();
    const std::string picture = r.text("picture");
    if (!picture.empty()) loadPicture(bar->loadTexture(picture), picture, r.where());
    const std::string direction = r.text("direction", "left");
    // Checked before the choice below, so anything that is not left there can only be right. A
    // layout without the field gets left.
    if (direction != "left" && direction != "right") fail(r.where(), "\"direction\" must be left or right");
    bar->setDirection(direction == "left" ? LoadingBar::Direction::Left : LoadingBar::Direction::Right);
    bar->setPercent(r.number("percent", 0.0f));
    return bar;
}

std::shared_ptr<Widget> makeParticle(const Reader& r) {
    const std::string file = r.text("particle");
    std::shared_ptr<ParticleSystem> particle = file.empty() ? nullptr : ParticleSystem::create(file);
    // An emitter that emits nothing takes the place of a missing one, so the node keeps its name,
    // position and children.
    if (!particle) {
        PLOG("%s: particle file %s not loaded, the emitter stays empty", r.where().c_str(), file.c_str());
        ParticleConfig none;
        none.emissionRate = 0;
        particle = ParticleSystem::create(none);
    }
    return particle;
}

// Reads only what is special to the kind; build applies the common fields to the result
// afterwards. An unknown kind fails the whole layout rather than leaving a gap in the tree.
std::shared_ptr<Widget> makeControl(const std::string& kind, const Reader& r) {
    // Both kinds make the same control. Without a backgroundColor the panel is given an empty
    // optional.
    if (kind == "panel" || kind == "node") {
        auto panel = Panel::create();
        panel->setBackgroundColor(r.color("backgroundColor", true));
        return panel;
    }
    if (kind == "image") {
        auto image = ImageView::create();
        image->setScale9Enabled(r.flag("scale9", false));
        if (auto insets = r.rect("capInsets")) image->setCapInsets(*insets);
        const std::string picture = r.text("picture");
        if (!picture.empty()) loadPicture(image->loadTexture(picture), picture, r.where());
        return image;
    }
    if (kind == "text") return makeText(r);
    if (kind == "button") return makeButton(r);
    if (kind == "textField") return makeTextField(r);
    if (kind == "slider") return makeSlider(r);
    if (kind == "loadingBar") return makeLoadingBar(r);
    if (kind == "particle") return makeParticle(r);
    fail(r.where(), "unknown kind \"" + kind + "\"");
}

// Builds one node and everything below it. A throw at any depth unwinds through the shared
// pointers, so the half-built tree is released and no partial layout is returned.
std::shared_ptr<Widget> build(const Value& v, const std::string& where, int depth) {
    if (depth > kMaxDepth) fail(where, "nodes nested too deep");
    // Reads just the name, so that later errors can carry it. The third child of a root named
    // menu, itself named ok, is reported as root "menu" child 2 "ok".
    Reader probe(v, where);
    const std::string name = probe.text("name");
    const Reader r(v, name.empty() ? where : where + " \"" + name + "\"");
    const std::string kind = r.text("kind");
    if (kind.empty()) fail(r.where(), "\"kind\" is missing");
    std::shared_ptr<Widget> w = makeControl(kind, r);

    w->setName(name);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    w->setTag(r.integer("tag", Node::kInvalidTag, -2147483647 - 1, 2147483647));
    if (auto a = r.pair("anchor")) w->setAnchorPoint(*a);
    if (r.has("size") && r.has("sizePercent"))
        fail(r.where(), "\"size\" and \"sizePercent\" exclude each other");
    if (auto s = r.pair("size")) {
        if (s->x < 0 || s->y < 0) fail(r.where(), "\"size\" must not be negative");
        setOwnSize(*w, {s->x, s->y});
    }
    if (auto f = r.pair("sizePercent")) {
        // Gives the control its present size as its own, so it stops following its picture or text
        // and the percentage can take effect.
        setOwnSize(*w, w->getContentSize());
        w->setSizePercent(*f);
    }
    if (r.has("position") && r.has("positionPercent"))
        fail(r.where(), "\"position\" and \"positionPercent\" exclude each other");
    if (auto p = r.pair("position")) w->setPosition(*p);
    // Passed on even when the field is absent, as an empty optional.
    w->setPositionPercent(r.pair("positionPercent"));
    if (const Value* s = r.has("scale") ? &v["scale"] : nullptr) {
        // One number scales both axes alike; any other value is read as a pair, with a factor for
        // each axis.
        if (s->IsNumber()) {
            const float k = r.number("scale", 1.0f);
            w->setScale(k);
        } else {
            auto k = r.pair("scale");
            w->setScale(k->x, k->y);
        }
    }
    w->setRotation(r.number("rotation", 0.0f));
    w->setVisible(r.flag("visible", true));
    w->setOpacity(static_cast<uint8_t>(r.integer("opacity", 255, 0, 255)));
    if (auto c = r.color("color", false)) w->setColor(c->rgb());
    w->setLocalZOrder(r.integer("zOrder", 0, -100000, 100000));
    // Set only when the layout says so, because the kinds have their own defaults: a Button turns
    // touches on in its constructor, and a plain false here would switch off every button that
    // omits the field.
    if (r.has("touchEnabled")) w->setTouchEnabled(r.flag("touchEnabled", false));
    w->setSwallowTouches(r.flag("swallowTouches", true));
    w->setEnabled(r.flag("enabled", true));
    if (r.has("customProperty")) w->setCustomProperty(r.text("customProperty"));

    if (const Value* children = r.array("children"))
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            // The child is complete, with its own children, before it is attached. Its zOrder was
            // set during its build and is handed to addChild, so siblings are ordered by it.
            auto child = build((*children)[i], r.where() + " child " + std::to_string(i), depth + 1);
            w->addChild(child, child->getLocalZOrder());
        }
    return w;
}

} // namespace

// Returns null with error filled in for bad JSON, a missing root or a bad field. Logging is left
// to the caller.
std::shared_ptr<Widget> LayoutLoader::loadFromString(const std::string& json, std::string& error) {
    rapidjson::Document doc;
    if (!JsonFields::parseObject(json, doc, error)) return nullptr;
    if (!doc.HasMember("root")) {
        error = "the file must be an object with a \"root\" node";
        return nullptr;
    }
    try {
        return build(doc["root"], "root", 0);
    } catch (const JsonFields::Error& e) {
        error = e.what;
        return nullptr;
    }
}

// Null means either an unreadable file or a bad layout; the log line tells which, with the path.
std::shared_ptr<Widget> LayoutLoader::load(const std::string& path) {
    const std::optional<std::string> text = FileUtils::instance().readText(path);
    if (!text) {
        PLOG("layout file not found: %s", path.c_str());
        return nullptr;
    }
    std::string error;
    auto root = loadFromString(*text, error);
    if (!root) PLOG("layout file %s: %s", path.c_str(), error.c_str());
    return root;
}

} // namespace platform
