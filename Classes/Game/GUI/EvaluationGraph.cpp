/*
 * Draws one bar per judgement on a strip, upward from the middle line for a positive red score and
 * downward for a negative one, with a text over it. attach creates the strip and the label once;
 * show then empties the strip and draws it again from the judgements given. Before attach, show
 * and setText do nothing. The bar heights are also stored by ply.
 */
#include "Classes/Game/GUI/EvaluationGraph.h"

#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"

#include <algorithm>

namespace {

constexpr platform::Color4B kBackground{246, 233, 209, 255};
constexpr platform::Color4B kRed{178, 34, 34, 255};
constexpr platform::Color4B kBlack{30, 30, 34, 255};
constexpr platform::Color4B kGold{226, 176, 72, 255};
constexpr platform::Color4B kJade{46, 128, 96, 255};
constexpr platform::Color4B kInk{60, 34, 20, 255};
// A score of this many centipawns (or more) fills half the strip.
constexpr float kFullScale = 300.f;

} // namespace

void EvaluationGraph::attach(platform::Node* parent, platform::Vec2 centre, float width, float height) {
    if (!parent) return;
    width_ = width;
    height_ = height;
    auto strip = platform::LayerColor::create(kBackground, width, height);
    // The strip is placed by its lower left corner, hence half the size off the centre.
    strip->setPosition(centre.x - width * 0.5f, centre.y - height * 0.5f);
    parent->addChild(strip, 10);
    strip_ = strip.get();
    auto text = platform::Label::create("", "res/Font/Roboto-Regular.ttf", 22.f);
    if (text) {
        text->setTextColor(kInk);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(centre.x, centre.y);
        // The label is a child of the parent, not of the strip, so it survives the clearing in
        // show. Order 11 keeps it over the strip's 10.
        parent->addChild(text, 11);
        text_ = text.get();
    }
}

void EvaluationGraph::setText(const std::string& text) {
    if (text_) text_->setString(text);
}

void EvaluationGraph::show(const std::vector<GameAnalysis::Judgement>& judgements, size_t shownPly,
                           const std::vector<size_t>& mistakes) {
    if (!strip_) return;
    strip_->removeAllChildren();
    // Set before the early return, so an empty list also clears the old heights. A judgement that
    // is not done keeps 0.
    heights_.assign(judgements.size(), 0.f);
    if (judgements.empty()) return;
    const float step = width_ / static_cast<float>(judgements.size());
    // Leaves a gap of one point, but never less than one point of bar: 60 plies on a width of 600
    // give steps of 10 and bars of 9.
    const float barWidth = std::max(1.f, step - 1.f);
    const float half = height_ * 0.5f;
    auto axis = platform::LayerColor::create({142, 90, 50, 255}, width_, 1.f);
    axis->setPosition(0.f, half);
    strip_->addChild(axis);
    for (size_t i = 0; i < judgements.size(); ++i) {
        const bool mistake = std::find(mistakes.begin(), mistakes.end(), i) != mistakes.end();
        // The mark fills the full height and is added before the bar, which is therefore drawn
        // over it. A shown ply that is also a mistake gets the gold mark only.
        if (i == shownPly || mistake) {
            auto mark = platform::LayerColor::create(i == shownPly ? kGold : kJade, barWidth, height_);
            mark->setPosition(step * static_cast<float>(i), 0.f);
            mark->setOpacity(i == shownPly ? 140 : 110);
            strip_->addChild(mark);
        }
        if (!judgements[i].done) continue;
        // On a strip 100 high, half is 50: a score of 150 gives 25, and -900 is clamped to -50.
        const float h = std::clamp(static_cast<float>(judgements[i].redScore) / kFullScale, -1.f, 1.f) * half;
        heights_[i] = h;
        if (h == 0.f) continue;
        auto bar = platform::LayerColor::create(h > 0 ? kRed : kBlack, barWidth, std::abs(h));
        // A bar is placed by its lower edge: one of 25 starts on the middle line at 50, one of -25
        // starts at 25 and reaches up to it.
        bar->setPosition(step * static_cast<float>(i), h > 0 ? half : half + h);
        strip_->addChild(bar);
    }
}
