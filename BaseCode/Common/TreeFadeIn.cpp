/*
 * Extends the plain fade-in to the target's descendants: the base class updates the node itself,
 * then the helper overwrites the opacity of everything below it.
 */
#include "BaseCode/Common/TreeFadeIn.h"

#include "BaseCode/Common/TreeFade.h"
#include "BaseCode/Common/TreeFadeOut.h"

std::shared_ptr<TreeFadeIn> TreeFadeIn::create(float seconds, uint8_t /*opacity*/) {
    return std::make_shared<TreeFadeIn>(seconds);
}

void TreeFadeIn::update(float t) {
    platform::FadeIn::update(t);
    TreeFade::setSubtreeOpacity(target_, TreeFade::opacityAt(t));
}

std::shared_ptr<TreeFadeOut> TreeFadeIn::reverse() const {
    return TreeFadeOut::create(getDuration(), 255);
}
