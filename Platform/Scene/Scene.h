#pragma once
// The root of what the Director shows. Its content size is the visible size; its
// origin is the lower-left corner of the visible area.
#include "Platform/Scene/Node.h"

namespace platform {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
};

} // namespace platform
