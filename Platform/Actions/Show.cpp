/*
 * Shows the target at whatever progress; does nothing without a target.
 */
#include "Platform/Actions/Show.h"

#include "Platform/Scene/Node.h"

namespace platform {

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

} // namespace platform
