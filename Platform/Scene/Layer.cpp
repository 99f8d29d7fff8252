/*
 * Gives a new layer the visible size that the Director reports at construction.
 */
#include "Platform/Scene/Layer.h"

#include "Platform/Core/Director.h"

namespace platform {

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setContentSize(Director::instance().getVisibleSize());
}

} // namespace platform
