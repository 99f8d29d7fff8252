/*
 * Detaches the target, handing cleanup_ on to the node; progress is ignored.
 */
#include "Platform/Actions/RemoveSelf.h"

#include "Platform/Scene/Node.h"

namespace platform {

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}

} // namespace platform
