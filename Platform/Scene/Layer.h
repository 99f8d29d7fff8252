#pragma once
// A full-screen node: content size = the visible size, anchor at the lower-left corner.
// Screens and dialogs derive from it and register their own touch and key listeners.
#include "Platform/Scene/Node.h"

namespace platform {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
};

} // namespace platform
