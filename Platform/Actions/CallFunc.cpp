#include "Platform/Actions/CallFunc.h"

namespace platform {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

void CallFunc::update(float) {
    if (!fn_) return;
    // Keep the function alive while it runs, even if it stops this action.
    auto fn = fn_;
    fn();
}

} // namespace platform
