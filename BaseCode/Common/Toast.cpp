/*
 * Builds and shows a short text message over the running scene. Both makeToast() forms end in the
 * one taking coordinates, which removes the current toast, creates a new one and attaches it under
 * a fixed tag. That tag is the only record of the toast on screen, so nothing here holds a pointer
 * to it. Once attached, its own action sequence ends its life.
 */
#include "BaseCode/Common/Toast.h"

#include "BaseCode/Utils/Log.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/FadeIn.h"
#include "Platform/Actions/FadeOut.h"
#include "Platform/Actions/RemoveSelf.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/Scene.h"

namespace {

constexpr float kPadding = 20.f; // around the text, 10 on each side
constexpr uint8_t kBackgroundOpacity = 200;
constexpr platform::Color3B kTextColor{246, 246, 246};
// A dark outline keeps the light text legible on any panel and any screen behind it.
constexpr platform::Color4B kOutline{58, 32, 18, 255};
constexpr int kOutlineWidth = 2;

} // namespace

void Toast::makeToast(const std::string& text, float seconds, int placement) {
    const platform::Size win = platform::Director::instance().getWinSize();
    const float x = win.width * 0.5f;
    // With a window 720 high, placement 1 gives y = 100, placement 2 gives 620 and any other value
    // gives 360.
    const float y = placement == 1 ? 100.f : placement == 2 ? win.height - 100.f : win.height * 0.5f;
    makeToast(text, seconds, x, y);
}

void Toast::makeToast(const std::string& text, float seconds, float x, float y) {
    // The old toast goes first, so two never share the tag; it is gone even when the new one
    // cannot be created.
    removeToast();
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    if (!scene) return;
    auto toast = create(text, seconds);
    if (!toast) return;
    toast->setPosition(x, y);
    scene->addChild(toast, kZOrder, kTag);
}

void Toast::removeToast() {
    platform::Scene* scene = platform::Director::instance().getRunningScene();
    // Only the running scene is searched, so a toast left in another scene is not found here.
    platform::Node* toast = scene ? scene->getChildByTag(kTag) : nullptr;
    QLOG("TOAST %s", toast ? "FALSE" : "TRUE");
    if (toast) {
        QLOG("remove toast");
        toast->removeFromParent(true);
    } else {
        QLOG("_toast null");
    }
}

std::shared_ptr<Toast> Toast::create(const std::string& text, float seconds) {
    auto toast = std::make_shared<Toast>();
    if (!toast->init(text, seconds)) return nullptr;
    return toast;
}

bool Toast::init(const std::string& text, float seconds) {
    setAnchorPoint({0.5f, 0.5f});
    auto label = platform::Label::create(text, kFont, kFontSize);
    if (!label) return false;
    label->enableOutline(kOutline, kOutlineWidth);
    const platform::Size textSize = label->getContentSize();
    // The panel follows the text: a label of 200 x 30 gives a panel of 220 x 50.
    const platform::Size size{textSize.width + kPadding, textSize.height + kPadding};
    // The toast is as large as its panel, so its position is the panel's centre.
    setContentSize(size);
    const platform::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    // The background is optional: if it cannot be created, the text is shown without a panel.
    if (auto background = platform::Scale9Sprite::create(kBackground)) {
        background->setContentSize(size);
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(centre);
        background->setOpacity(kBackgroundOpacity);
        addChild(background, 0);
    }
    label->setColor(kTextColor);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(centre);
    addChild(label, 1);

    // Cascading carries the toast's opacity to the panel and label, so one fade on the parent
    // covers both.
    setCascadeOpacityEnabled(true);
    // Starting at 0 avoids a flash of the full toast before the fade-in takes its first step.
    setOpacity(0);
    // The fades add to the stay: for seconds = 2 the toast lasts 0.3 + 2 + 0.3 = 2.6 seconds.
    // Removal must come last.
    runAction(platform::Sequence::create(
        platform::FadeIn::create(kFadeSeconds), platform::DelayTime::create(seconds),
        platform::FadeOut::create(kFadeSeconds), platform::RemoveSelf::create(true)));
    return true;
}
