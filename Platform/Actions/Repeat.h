#pragma once
// Runs an action a number of times in a row.
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class Repeat : public ActionInterval {
public:
    // Null for a null action; `times` below 1 counts as 1.
    static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> action, int times);
    Repeat(std::shared_ptr<FiniteTimeAction> action, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::shared_ptr<FiniteTimeAction> inner_;
    int times_;
    int completed_ = 0;
    bool innerStarted_ = false;
};

} // namespace platform
