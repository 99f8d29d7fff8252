#pragma once
// Makes the node invisible.
#include "Platform/Actions/ActionInstant.h"

#include <memory>

namespace platform {

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    void update(float t) override;
};

} // namespace platform
