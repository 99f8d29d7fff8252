/*
 * Extends the plain fade-out to the target's descendants, using inverted progress: at t = 0.25
 * they get 0.75 x 255 = 191.25, stored as 191.
 */
#include "BaseCode/Common/TreeFadeOut.h"

#include "BaseCode/Common/TreeFade.h"
#include "BaseCode/Common/TreeFadeIn.h"

std::shared_ptr<TreeFadeOut> TreeFadeOut::create(float seconds, uint8_t /*opacity*/) {
    return std::make_shared<TreeFadeOut>(seconds);
}

void TreeFadeOut::update(float t) {
    platform::FadeOut::update(t);
    TreeFade::setSubtreeOpacity(target_, TreeFade::opacityAt(1.f - t));
}

std::shared_ptr<TreeFadeIn> TreeFadeOut::reverse() const {
    return TreeFadeIn::create(getDuration(), 0);
}
