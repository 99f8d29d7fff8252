#pragma once
// The computer's judgement of a game drawn as a strip of bars, one a position: up in red
// where red stands better, down in black where black does (a mate fills the half), the
// position shown in gold, the moves that lost the most in jade; a line of text over it
// says how far the analysis has come.
#include "Classes/Game/Analysis/GameAnalysis.h"
#include "Platform/Scene/Vec2.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class Label;
class LayerColor;
class Node;
} // namespace platform

class EvaluationGraph {
public:
    // The strip centred at `centre` in `parent`, `width` by `height` points.
    void attach(platform::Node* parent, platform::Vec2 centre, float width, float height);
    // Redraws the bars; `mistakes` are plies whose move lost the most.
    void show(const std::vector<GameAnalysis::Judgement>& judgements, size_t shownPly,
              const std::vector<size_t>& mistakes);
    void setText(const std::string& text);
    // Bar heights for the tests: the signed height of each position's bar (0 when not judged).
    const std::vector<float>& heights() const { return heights_; }

private:
    platform::Node* strip_ = nullptr;
    platform::Label* text_ = nullptr;
    float width_ = 0.f;
    float height_ = 0.f;
    std::vector<float> heights_;
};
