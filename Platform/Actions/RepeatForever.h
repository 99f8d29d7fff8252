#pragma once
// Runs an action again and again until it is stopped; never done.
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class RepeatForever : public Action {
public:
    // Null for a null action.
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<ActionInterval> action);
    explicit RepeatForever(std::shared_ptr<ActionInterval> action) : inner_(std::move(action)) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    std::shared_ptr<ActionInterval> inner_;
};

} // namespace platform
