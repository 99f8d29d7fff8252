#pragma once
// Runs actions at the same time; its duration is the longest of theirs.
#include "Platform/Actions/ActionInterval.h"

#include <memory>
#include <vector>

namespace platform {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped.
    static std::shared_ptr<Spawn> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <class... A> static std::shared_ptr<Spawn> create(std::shared_ptr<A>... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{std::move(actions)...});
    }

    explicit Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    static float longest(const std::vector<std::shared_ptr<FiniteTimeAction>>& actions);

    std::vector<std::shared_ptr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

} // namespace platform
