/*
 * Places and outlines the title labels of buttons, and scales texts down to a given width but
 * never up.
 */
#include "BaseCode/BaseGUI/ButtonTitle.h"

#include "Platform/Scene/Label.h"
#include "Platform/UI/Button.h"

namespace ButtonTitle {

void standard(platform::Button* button) {
    platform::Label* title = button ? button->getTitleRenderer() : nullptr;
    if (!title) return;
    // The offset adds to the current height, so a second call raises the title two more points.
    title->setPositionY(title->getPositionY() + 2.0f);
    title->enableOutline(kOutline, kOutlineWidth);
}

void outline(platform::Button* button, platform::Color4B color, int width) {
    platform::Label* title = button ? button->getTitleRenderer() : nullptr;
    if (title) title->enableOutline(color, width);
}

void shrinkToWidth(platform::Node* node, float width) {
    if (!node) return;
    const float wide = node->getContentSize().width;
    // The scale is set, not multiplied: 200 wide into 100 gives 0.5, and a text that fits goes
    // back to 1.
    node->setScale(wide > width && wide > 0.0f ? width / wide : 1.0f);
}

void shrinkTogether(const std::vector<platform::Node*>& nodes, float width) {
    float scale = 1.0f;
    for (const platform::Node* node : nodes) {
        const float wide = node ? node->getContentSize().width : 0.0f;
        // Widths 125 and 200 into 100 give 0.8, then 0.5, for all nodes.
        if (wide > width && width / wide < scale) scale = width / wide;
    }
    for (platform::Node* node : nodes)
        if (node) node->setScale(scale);
}

void fitTitle(platform::Button* button, float margin) {
    if (!button) return;
    shrinkToWidth(button->getTitleRenderer(), button->getContentSize().width - 2.0f * margin);
}

} // namespace ButtonTitle
