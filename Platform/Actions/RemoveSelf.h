#pragma once
// Removes the node from its parent (with cleanup: its actions, this one's sequence
// included, stop).
#include "Platform/Actions/ActionInstant.h"

#include <memory>

namespace platform {

class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true) {
        return std::make_shared<RemoveSelf>(cleanup);
    }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    void update(float t) override;

private:
    bool cleanup_;
};

} // namespace platform
