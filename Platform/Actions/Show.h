#pragma once
// Makes the node visible.
#include "Platform/Actions/ActionInstant.h"

#include <memory>

namespace platform {

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    void update(float t) override;
};

} // namespace platform
