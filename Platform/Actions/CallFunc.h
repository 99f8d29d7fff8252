#pragma once
// Calls a function once. The function may stop actions or remove nodes, this one's
// included.
#include "Platform/Actions/ActionInstant.h"

#include <functional>
#include <memory>

namespace platform {

class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

    void update(float t) override;

private:
    std::function<void()> fn_;
};

} // namespace platform
