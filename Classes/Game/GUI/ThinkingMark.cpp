/*
 * Shows a seconds label and three dots that pulse in turn, as one node. It is meant to be called
 * again and again while time runs: the dots' actions start only when the mark goes from hidden to
 * visible, and the label is rewritten only when the whole second changes. Hiding stops the
 * actions, and the next showing starts them afresh.
 */
#include "Classes/Game/GUI/ThinkingMark.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/FadeTo.h"
#include "Platform/Actions/RepeatForever.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/UI/Text.h"

namespace {

constexpr const char* kFont = "res/Font/Roboto-Regular.ttf";
constexpr float kFontSize = 22.0f;
// The clocks' cream, and the lit dot in the running clock's red.
constexpr platform::Color4B kTextColor{246, 233, 209, 255};
constexpr platform::Color3B kDotColor{255, 90, 60};
constexpr uint8_t kDim = 60;
constexpr float kDotGap = 14.0f;

} // namespace

std::shared_ptr<ThinkingMark> ThinkingMark::create() {
    auto mark = std::make_shared<ThinkingMark>();
    mark->build();
    return mark;
}

void ThinkingMark::build() {
    for (size_t k = 0; k < dots_.size(); ++k) {
        auto dot = platform::Text::create("•", kFont, kFontSize * 1.6f);
        if (!dot) continue;
        dot->setColor(kDotColor);
        // The dots stand at x = -88, -74 and -60, left of the label that begins at -46.
        dot->setPosition({-(3 - static_cast<float>(k)) * kDotGap - 46.0f, 0.0f});
        dot->setOpacity(kDim);
        dots_[k] = dot.get();
        addChild(dot);
    }
    auto label = platform::Text::create("", kFont, kFontSize);
    if (label) {
        label->setTextColor(kTextColor);
        label->setAnchorPoint({0.0f, 0.5f});
        label->setPosition({-46.0f, 0.0f});
        label_ = label.get();
        addChild(label);
    }
    setVisible(false);
}

std::string ThinkingMark::text(int seconds) {
    return LocalizedStrings::getLocalization("THINKING") + " " + std::to_string(seconds) +
           LocalizedStrings::getLocalization("SECONDS_SHORT");
}

void ThinkingMark::show(float seconds) {
    // The fraction is cut off, so 4.9 shows as 4, and a negative time shows as 0.
    const int whole = seconds < 0.f ? 0 : static_cast<int>(seconds);
    if (!isVisible()) {
        setVisible(true);
        // No whole second equals -1, so the text is set anew at each showing.
        shownSeconds_ = -1;
        // Each dot lights for a step in turn, over and over.
        for (size_t k = 0; k < dots_.size(); ++k) {
            if (!dots_[k]) continue;
            dots_[k]->stopAllActions();
            dots_[k]->setOpacity(kDim);
            // The waits before and after add up to 0.5 s for every dot (0 + 0.5, 0.25 + 0.25, 0.5
            // + 0), so all three cycles last equally long and the dots stay in turn.
            const float before = kDotStep * static_cast<float>(k);
            const float after = kDotStep * static_cast<float>(dots_.size() - 1 - k);
            dots_[k]->runAction(platform::RepeatForever::create(platform::Sequence::create(
                platform::DelayTime::create(before + 0.001f), platform::FadeTo::create(0.05f, 255),
                platform::FadeTo::create(kDotStep, kDim), platform::DelayTime::create(after + 0.001f))));
        }
    }
    if (whole != shownSeconds_ && label_) {
        shownSeconds_ = whole;
        label_->setString(text(whole));
    }
}

void ThinkingMark::hide() {
    if (!isVisible()) return;
    setVisible(false);
    for (auto* dot : dots_)
        if (dot) dot->stopAllActions();
}
