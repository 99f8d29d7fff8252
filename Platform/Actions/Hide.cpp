/*
 * Hides the target at whatever progress; does nothing without a target.
 */
#include "Platform/Actions/Hide.h"

#include "Platform/Scene/Node.h"

namespace platform {

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

} // namespace platform
