#pragma once
// Runs actions one after the other; its duration is the sum of theirs. Instant actions
// between timed ones happen exactly when the previous one ends.
#include "Platform/Actions/ActionInterval.h"

#include <memory>
#include <vector>

namespace platform {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped.
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <class... A> static std::shared_ptr<Sequence> create(std::shared_ptr<A>... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{std::move(actions)...});
    }

    explicit Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    static float total(const std::vector<std::shared_ptr<FiniteTimeAction>>& actions);

    std::vector<std::shared_ptr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;
    size_t index_ = 0;
    bool childStarted_ = false;
};

} // namespace platform
